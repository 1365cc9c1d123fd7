// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The rule by which the window system's answers to moves and resizes become the window's twips.
#include "state/PendingRequests.h"

#include <QTest>

namespace {

// Runs a script of steps separated by ";" on a tracker and counts the changes it reports:
//   ask X Y     the value set, its pixels asked of the window system
//   put X Y     the value set, the window system not asked (the window stands there already)
//   answer X Y  the window system's answer, in pixels
//   see X Y     a sighting, in pixels
//   forget      the requests on their way will never be answered
int run(rules::PendingRequests &tracker, const QString &script, rules::PixelGrid grid)
{
    int changes = 0;
    const QStringList steps = script.split(u';', Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QStringList word = step.split(u' ', Qt::SkipEmptyParts);
        const QString &verb = word.at(0);
        if (verb == u"forget") {
            tracker.forget();
            continue;
        }
        if (verb == u"ask" || verb == u"put") {
            tracker.set({word.at(1).toFloat(), word.at(2).toFloat()}, grid, verb == u"ask");
            continue;
        }
        const rules::Pixels px{word.at(1).toInt(), word.at(2).toInt()};
        if (verb == u"answer" ? tracker.answer(px, grid) : tracker.sighting(px, grid))
            ++changes;
    }
    return changes;
}

} // namespace

class TestPendingRequests : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
};

void TestPendingRequests::script_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<float>("perPixelY"); // twips per pixel along Y; along X always 15
    QTest::addColumn<int>("least");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("pending");
    const int none = std::numeric_limits<int>::min();

    // 1000.5 / 15 = 66.7 -> 67 px, 2000.25 / 15 = 133.35 -> 133 px.
    QTest::newRow("granted: the twips stay exact")
        << "ask 1000.5 2000.25; answer 67 133" << 15.0f << none << 1000.5f << 2000.25f << 0 << 0;
    QTest::newRow("still on its way") << "ask 1000.5 2000.25" << 15.0f << none << 1000.5f << 2000.25f << 0 << 1;
    // Asked for 1503 / 15 = 100.2 -> 100 px, kept at 90 px: 90 * 15 = 1350; Y keeps its exact twips.
    QTest::newRow("refused along X") << "ask 1503 3007; answer 90 200" << 15.0f << none << 1350.0f << 3007.0f << 1 << 0;
    QTest::newRow("refused along Y") << "ask 1503 3007; answer 100 180" << 15.0f << none << 1503.0f << 2700.0f << 1
                                     << 0;
    // 12 twips per pixel along Y (120 DPI): 10 px is 150 x 120 twips.
    QTest::newRow("refused on both axes, each in its own pixels")
        << "ask 1503 3007; answer 10 10" << 12.0f << none << 150.0f << 120.0f << 1 << 0;
    QTest::newRow("the window manager's own placement, nothing asked")
        << "ask 1503 3007; answer 100 200; answer 40 200" << 15.0f << none << 600.0f << 3007.0f << 1 << 0;
    QTest::newRow("a repeat of where it stands")
        << "ask 1503 3007; answer 100 200; answer 100 200" << 15.0f << none << 1503.0f << 3007.0f << 0 << 0;
    // The refusal answers the older request; the younger one is still granted as asked.
    QTest::newRow("refused, then the next one granted") << "ask 1500 1500; ask 3000 1500; answer 50 100; answer 200 100"
                                                        << 15.0f << none << 3000.0f << 1500.0f << 2 << 0;
    QTest::newRow("an answer passed over: the later grants both")
        << "ask 150 150; ask 300 300; answer 20 20" << 15.0f << none << 300.0f << 300.0f << 0 << 0;
    // The earlier answer, coming last, is the window system's last word on where the window stands.
    QTest::newRow("answers out of order")
        << "ask 150 150; ask 300 300; answer 20 20; answer 10 10" << 15.0f << none << 150.0f << 150.0f << 1 << 0;
    QTest::newRow("moved within the pixel on its way")
        << "ask 1500 1500; put 1501 1500; answer 100 100" << 15.0f << none << 1501.0f << 1500.0f << 0 << 0;
    QTest::newRow("a sighting while a request is on its way")
        << "ask 1500 1500; see 0 0; answer 100 100" << 15.0f << none << 1500.0f << 1500.0f << 0 << 0;
    QTest::newRow("a sighting with nothing on its way")
        << "ask 1500 1500; answer 100 100; see 20 100" << 15.0f << none << 300.0f << 1500.0f << 1 << 0;
    QTest::newRow("a sighting once the requests are forgotten")
        << "ask 1500 1500; forget; see 20 100" << 15.0f << none << 300.0f << 1500.0f << 1 << 0;
    // A size of 3 twips is 0.2 px, asked as one pixel: that answer grants it.
    QTest::newRow("a size is at least one pixel") << "ask 3 3; answer 1 1" << 15.0f << 1 << 3.0f << 3.0f << 0 << 0;

    // Forty moves of 283 twips (18.87 px) asked before the first answer, then the forty answers; 1134 twips
    // is 75.6 -> 76 px.
    QString burst;
    for (int i = 1; i <= 40; ++i)
        burst += QStringLiteral("ask %1 1134;").arg(i * 283);
    for (int i = 1; i <= 40; ++i)
        burst += QStringLiteral("answer %1 76;").arg(qRound(i * 283 / 15.0));
    QTest::newRow("a burst of forty") << burst << 15.0f << none << 40 * 283.0f << 1134.0f << 0 << 0;
}

void TestPendingRequests::script()
{
    QFETCH(QString, script);
    QFETCH(float, perPixelY);
    QFETCH(int, least);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, changes);
    QFETCH(int, pending);
    rules::PendingRequests tracker(least);
    QCOMPARE(run(tracker, script, {15.0f, perPixelY}), changes);
    QCOMPARE(tracker.value().x, x);
    QCOMPARE(tracker.value().y, y);
    QCOMPARE(int(tracker.pending()), pending);
}

QTEST_GUILESS_MAIN(TestPendingRequests)
#include "tst_pending_requests.moc"
