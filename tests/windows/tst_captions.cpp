// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions kept inside their controls: the largest quarter-point size at which every caption of a row fits,
// not below 6 points, the same for the whole row.
#include "widgets/Captions.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {
// Whether the label's caption fits its width at `points`.
bool fitsAt(const QLabel &label, qreal points)
{
    QFont font = label.font();
    font.setPointSizeF(points);
    return QFontMetricsF(font, &label).horizontalAdvance(label.text()) <= label.contentsRect().width();
}
} // namespace

class TestCaptions final : public QObject {
    Q_OBJECT
private slots:
    void largestThatFits_data();
    void largestThatFits();
};

void TestCaptions::largestThatFits_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("width"); // pixels, each label
    QTest::newRow("every caption fits") << QStringList{u"см"_qs, u"мм"_qs} << 200;
    QTest::newRow("the longer one a little too wide") << QStringList{u"см"_qs, u"Верхний край"_qs} << 62;
    QTest::newRow("much too wide") << QStringList{u"Горизонтальная"_qs, u"Вертикальная"_qs} << 60;
    QTest::newRow("fits at no size") << QStringList{u"Верхний край"_qs} << 5;
}

void TestCaptions::largestThatFits()
{
    QFETCH(QStringList, captions);
    QFETCH(int, width);
    QWidget window;
    std::vector<QLabel *> labels;
    for (const QString &caption : captions) {
        auto *label = new QLabel(caption, &window);
        QFont font = label->font();
        font.setPointSizeF(8.25);
        label->setFont(font);
        label->setGeometry(0, 20 * static_cast<int>(labels.size()), width, 20);
        labels.push_back(label);
    }
    if (labels.size() == 1)
        widgets::fitCaptions({labels[0]});
    else
        widgets::fitCaptions({labels[0], labels[1]});

    const qreal points = labels[0]->font().pointSizeF();
    for (const QLabel *label : labels)
        QCOMPARE(label->font().pointSizeF(), points);
    QVERIFY(points >= 6.0 && points <= 8.25);
    const auto allFit = [&](qreal at) {
        return std::all_of(labels.begin(), labels.end(), [at](const QLabel *l) { return fitsAt(*l, at); });
    };
    // Every caption fits at the size chosen, unless none fits at 6 points either; a quarter point more
    // would not fit.
    QVERIFY(allFit(points) || points == 6.0);
    if (points < 8.25)
        QVERIFY(!allFit(points + 0.25));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
