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
//   report X Y  the window system's answer as the toolkit's window receives it, in pixels; the widget is
//               not told of it
//   hand X Y    the same, the widget about to be told
//   take X Y    the widget's copy of the last report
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
        const bool changed = verb == u"answer"   ? tracker.answer(px, grid)
                             : verb == u"report" ? tracker.report(px, grid, false)
                             : verb == u"hand"   ? tracker.report(px, grid, true)
                             : verb == u"take"   ? tracker.take(px, grid)
                                                 : tracker.sighting(px, grid);
        if (changed)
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

    // A ruler 7920 twips (528 px) long turned upright asks for the thickness squared, then the least length,
    // then its own length; the window managers answer them in their ways, as recorded. None of the answers
    // is the window manager's own.
    const QString turned = QStringLiteral("ask 1134 1134; ask 1134 5670; ask 1134 7920; ");
    QTest::newRow("turned: every size answered")
        << turned + "report 76 76; report 76 378; report 76 528" << 15.0f << 1 << 1134.0f << 7920.0f << 0 << 0;
    QTest::newRow("turned: the first and the last answered, each passed on to the widget")
        << turned + "hand 76 76; take 76 76; hand 76 528; take 76 528" << 15.0f << 1 << 1134.0f << 7920.0f << 0 << 0;
    QTest::newRow("turned: the last alone answered")
        << turned + "report 76 528" << 15.0f << 1 << 1134.0f << 7920.0f << 0 << 0;
    // The window manager's own size counts once the widget takes it; held back from the widget (a maximise
    // taken back), it never does.
    QTest::newRow("the window manager's own size, taken by the widget")
        << "ask 1134 7920; report 76 528; hand 76 600; take 76 600" << 15.0f << 1 << 1134.0f << 9000.0f << 1 << 0;
    QTest::newRow("the window manager's own size, held back from the widget")
        << "ask 1134 7920; report 76 528; hand 1280 1024; report 76 528" << 15.0f << 1 << 1134.0f << 7920.0f << 0 << 0;
    // The widget already has the window's latest size (the toolkit read the next answer with the first and
    // handed the first on): that later one is adopted as it comes.
    QTest::newRow("the window manager's own size, the widget told of it beforehand")
        << "ask 1134 7920; hand 76 528; take 76 528; report 76 600" << 15.0f << 1 << 1134.0f << 9000.0f << 1 << 0;
    // The refusal is adopted, then the younger request is granted as asked.
    QTest::newRow("a refusal taken by the widget drops the oldest request")
        << "ask 1134 1134; ask 1134 5670; hand 70 70; take 70 70; report 76 378" << 15.0f << 1 << 1134.0f << 5670.0f
        << 2 << 0;

    // Forty moves of 283 twips (18.87 px) asked before the first answer, then the forty answers; 1134 twips
    // is 75.6 -> 76 px.
    QString burst;
    for (int i = 1; i <= 40; ++i)
        burst += QStringLiteral("ask %1 1134;").arg(i * 283);
    for (int i = 1; i <= 40; ++i)
        burst += QStringLiteral("answer %1 76;").arg(qRound(i * 283 / 15.0));
    // The refusal drops the oldest request: 50 px of X is the window manager's own (750 twips), then 200 px
    // grants the newer request, 3001 exact. Were the newest dropped, 200 px would match nothing.
    QTest::newRow("a refusal drops the oldest request, not the newest")
        << "ask 1500 1500; ask 3001 1500; answer 50 100; answer 200 100" << 15.0f << none << 3001.0f << 1500.0f << 2
        << 0;
    // 3001 twips are still 200 px (200.07): put on the latest request, which 200 px then grants; 100 px
    // grants the oldest on the way, changing nothing.
    QTest::newRow("a move within a pixel, not asked, goes with the latest request")
        << "ask 1500 1500; ask 3000 1500; put 3001 1500; answer 100 100; answer 200 100" << 15.0f << none << 3001.0f
        << 1500.0f << 0 << 0;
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
