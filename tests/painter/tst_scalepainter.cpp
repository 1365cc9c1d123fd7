// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The scale painter: its picture must equal drawing every tick and number one by one, and show the scale's
// geometry.
#include "EveryTickPainter.h"
#include "ruler/ScalePainter.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Tick steps as the unit table makes them: the factor rounded to single precision, the step computed from it in
// double precision and rounded again.
float tickStepOf(double factor, double times)
{
    return float(1.0 / double(float(factor)) * times);
}
const float cm = tickStepOf(1.0 / 567, 0.1);            // 56.7
const float inch = tickStepOf(1.0 / 1440, 0.1);         // 144
const float point = tickStepOf(10.0 / 567 / 0.239, 10); // 135.5
const float mm = tickStepOf(10.0 / 567, 1);             // 56.7, numbered in tens
const float twip = tickStepOf(1, 100);                  // 100, numbered in thousands

const QColor background(212, 208, 200);
const QColor textColor(0, 0, 160);
const QRgb black = qRgb(0, 0, 0);

ScaleSpec ruler(bool horizontal, float length, float tickStep, int percent, int labelStep = 1)
{
    ScaleSpec scale;
    scale.horizontal = horizontal;
    scale.width = horizontal ? length : 1134;
    scale.height = horizontal ? 1134 : length;
    scale.tickStep = tickStep;
    scale.scalePercent = percent;
    scale.labelStep = labelStep;
    scale.font = QFont("DejaVu Sans", 8);
    scale.background = background;
    scale.textColor = textColor;
    return scale;
}

using Painter = void (*)(QPainter &, const ScaleSpec &);

// One set of glyphs for every paint, as the ruler keeps one through its changes of font, zoom and screen.
DigitGlyphs &keptGlyphs()
{
    static DigitGlyphs glyphs;
    return glyphs;
}

void paintScale(QPainter &painter, const ScaleSpec &scale)
{
    MePaintScale(painter, scale, keptGlyphs());
}

// An image of the window's size, filled with something the painter must cover first.
QImage paint(const ScaleSpec &scale, Painter painter, QImage image = {})
{
    if (image.isNull()) {
        image = QImage(ScaleAxis(scale.twipsPerPixelX, scale.devicePixelRatio).pixel(scale.width),
                       ScaleAxis(scale.twipsPerPixelY, scale.devicePixelRatio).pixel(scale.height),
                       QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale.devicePixelRatio);
        image.fill(Qt::magenta);
    }
    QPainter p(&image);
    painter(p, scale);
    p.end();
    return image;
}

QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is #%3, drawn tick by tick #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// Black pixels in a row from the edge inward: across the ruler at `along` device pixels from its origin edge,
// from the top (left) edge or from the bottom (right) edge.
int blackRun(const QImage &image, bool horizontal, int along, bool fromFarEdge)
{
    const int across = horizontal ? image.height() : image.width();
    int run = 0;
    for (int i = 0; i < across; ++i) {
        const int a = fromFarEdge ? across - 1 - i : i;
        if (image.pixel(horizontal ? along : a, horizontal ? a : along) != black)
            break;
        ++run;
    }
    return run;
}

} // namespace

class TestScalePainter : public QObject {
    Q_OBJECT

private slots:
    void pixelOfPosition_data();
    void pixelOfPosition();
    void sameAsEveryTick_data();
    void sameAsEveryTick();
    void ticks_data();
    void ticks();
    void numbersCentredOnTheirTicks_data();
    void numbersCentredOnTheirTicks();
    void onlyFrameWithoutSpacing_data();
    void onlyFrameWithoutSpacing();
    void repaintWipesThePrevious();
};

// Every tick end and number origin goes through this mapping, the every-tick painter's too, so the comparison
// with it cannot show a fault here.
void TestScalePainter::pixelOfPosition_data()
{
    QTest::addColumn<float>("twips");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("pixel");

    constexpr int far = 1 << 30;
    // At 15 twips a pixel: pixel = floor(twips / 15 + 0.5).
    QTest::newRow("origin") << 0.0f << 1.0 << 0;
    QTest::newRow("short of a half") << 7.4f << 1.0 << 0; // 0.493 + 0.5
    QTest::newRow("exact half goes up") << 7.5f << 1.0 << 1;
    QTest::newRow("a pixel") << 15.0f << 1.0 << 1;                         // 1.5
    QTest::newRow("left, short of a half") << -7.0f << 1.0 << 0;           // -0.467 + 0.5 = 0.033
    QTest::newRow("left, past a half") << -8.0f << 1.0 << -1;              // -0.533 + 0.5 = -0.033
    QTest::newRow("left, exact half goes up") << -22.5f << 1.0 << -1;      // -1.5 + 0.5
    QTest::newRow("left, past a pixel and a half") << -23.0f << 1.0 << -2; // -1.533 + 0.5 = -1.033
    QTest::newRow("ratio 2, exact half") << 3.75f << 2.0 << 1;             // 3.75 * 2 / 15 = 0.5
    QTest::newRow("ratio 2, left") << -4.0f << 2.0 << -1;                  // -0.533 + 0.5
    QTest::newRow("far end") << float(15.0 * far) << 1.0 << far;           // 2^30 + 0.5, clamped
    QTest::newRow("far right") << 1e30f << 1.0 << far;
    QTest::newRow("far left") << -1e30f << 1.0 << -far;
    QTest::newRow("infinite") << INFINITY << 1.0 << far;
    QTest::newRow("NaN") << std::nanf("") << 1.0 << -far;
}

void TestScalePainter::pixelOfPosition()
{
    QFETCH(float, twips);
    QFETCH(qreal, dpr);
    QFETCH(int, pixel);
    QCOMPARE(ScaleAxis(15.0f, dpr).pixel(twips), pixel);
}

void TestScalePainter::sameAsEveryTick_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<float>("tickStep");
    QTest::addColumn<int>("labelStep");
    QTest::addColumn<int>("percent");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<float>("twipsPerPixel");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("family");
    // The image painted on, device pixels; empty: the window's size.
    QTest::addColumn<QSize>("image");

    const QString dejaVu = QStringLiteral("DejaVu Sans");
    // Its 1 is narrower than the other digits, so a number's width and its digits' places change with its digits.
    const QString narrowOne = QStringLiteral("Noto Serif CJK SC");

    // At 1 % a centimetre ruler has a major tick every 0.38 px and a minor one every 0.04 px.
    for (int percent : {1, 7, 100, 999}) {
        const QByteArray zoom = QByteArray::number(percent) + " %";
        QTest::newRow("cm " + zoom) << true << cm << 1 << percent << 1.0 << 15.0f << 8 << dejaVu << QSize();
        QTest::newRow("vertical cm " + zoom) << false << cm << 1 << percent << 1.0 << 15.0f << 8 << dejaVu << QSize();
        QTest::newRow("point " + zoom) << true << point << 100 << percent << 1.0 << 15.0f << 8 << dejaVu << QSize();
    }
    QTest::newRow("cm 1 % at device pixel ratio 2") << true << cm << 1 << 1 << 2.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("vertical cm 7 % at ratio 2") << false << cm << 1 << 7 << 2.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("cm 7 % at ratio 1.5") << true << cm << 1 << 7 << 1.5 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("point 7 % at ratio 1.25") << true << point << 100 << 7 << 1.25 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("inch 7 % at 12 twips a pixel") << true << inch << 1 << 7 << 1.0 << 12.0f << 8 << dejaVu << QSize();
    QTest::newRow("vertical point 7 % in 12 pt")
        << false << point << 100 << 7 << 1.0 << 15.0f << 12 << dejaVu << QSize();
    // Major ticks 0.96 px apart (just under a pixel), 0.76 px, and 1.5 px (a number moves on by one pixel or two).
    QTest::newRow("inch 1 %") << true << inch << 1 << 1 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("cm 2 %") << true << cm << 1 << 2 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("vertical cm 4 %") << false << cm << 1 << 4 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    // Minor ticks 0.96 px apart, and 1.056 px: the closest either side of a pixel.
    QTest::newRow("inch 10 %") << true << inch << 1 << 10 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("inch 11 %") << true << inch << 1 << 11 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    // Major ticks and minor ones 14.4 twips apart on 14.3 twips a pixel: 1.007 px, so that every 143rd column
    // has no tick of that kind.
    QTest::newRow("inch 1 % at 14.3 twips a pixel") << true << inch << 1 << 1 << 1.0 << 14.3f << 8 << dejaVu << QSize();
    QTest::newRow("vertical inch 10 % at 14.3 twips a pixel")
        << false << inch << 1 << 10 << 1.0 << 14.3f << 8 << dejaVu << QSize();
    // Numbers whose last digits stay 0 while the one before them counts up.
    QTest::newRow("mm 1 %") << true << mm << 10 << 1 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("twip 1 %") << true << twip << 1000 << 1 << 1.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("vertical cm 1 % at ratio 2") << false << cm << 1 << 1 << 2.0 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("cm 1 % at ratio 1.5") << true << cm << 1 << 1 << 1.5 << 15.0f << 8 << dejaVu << QSize();
    QTest::newRow("digits of two widths cm 1 %") << true << cm << 1 << 1 << 1.0 << 15.0f << 12 << narrowOne << QSize();
    QTest::newRow("digits of two widths vertical cm 7 %")
        << false << cm << 1 << 7 << 1.0 << 15.0f << 12 << narrowOne << QSize();
    QTest::newRow("digits of two widths point 7 % at ratio 1.5")
        << true << point << 100 << 7 << 1.5 << 15.0f << 12 << narrowOne << QSize();
    // The window is 1920 × 76 px; what lies past the image is clipped, its frame included.
    // Its numbers are a pixel wide: the first one's origin is the window's first pixel.
    QTest::newRow("numbers a pixel wide") << true << cm << 1 << 100 << 1.0 << 15.0f << 1 << dejaVu << QSize();
    QTest::newRow("window longer than its image")
        << true << cm << 1 << 1 << 1.0 << 15.0f << 8 << dejaVu << QSize(1000, 76);
    QTest::newRow("vertical window longer than its image")
        << false << cm << 1 << 7 << 1.0 << 15.0f << 8 << dejaVu << QSize(76, 1000);
}

void TestScalePainter::sameAsEveryTick()
{
    QFETCH(bool, horizontal);
    QFETCH(float, tickStep);
    QFETCH(int, labelStep);
    QFETCH(int, percent);
    QFETCH(qreal, dpr);
    QFETCH(float, twipsPerPixel);
    QFETCH(int, pointSize);
    QFETCH(QString, family);
    QFETCH(QSize, image);

    ScaleSpec scale = ruler(horizontal, 28800, tickStep, percent, labelStep);
    scale.devicePixelRatio = dpr;
    scale.twipsPerPixelX = scale.twipsPerPixelY = twipsPerPixel;
    scale.font = QFont(family, pointSize);
    QVERIFY2(QFontInfo(scale.font).family() == family, qPrintable(family + QStringLiteral(" is not installed")));
    QImage canvas;
    if (!image.isEmpty()) {
        // As the ruler tells it: the window's own size in device pixels.
        scale.devicePixels =
            QSize(ScaleAxis(twipsPerPixel, dpr).pixel(scale.width), ScaleAxis(twipsPerPixel, dpr).pixel(scale.height));
        canvas = QImage(image, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(dpr);
        canvas.fill(Qt::magenta);
    }

    const QImage actual = paint(scale, paintScale, canvas);
    const QImage expected = paint(scale, paintEveryTick, canvas);
    const QString difference = firstDifference(actual, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestScalePainter::ticks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<float>("tickStep");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QList<int>>("majors");
    QTest::addColumn<int>("middles");
    QTest::addColumn<int>("minors");

    // A ruler 5670 twips long at 15 twips a pixel: 378 px, the frame in columns 0 and 377 hides the ticks there.
    // Major ticks every 567 twips = 37.8 px; ten steps from 0 to 5103 each draw one middle and eight other minor
    // ticks; the step on the far edge at 5670 draws all of them outside.
    const QList<int> centimetres{38, 76, 113, 151, 189, 227, 265, 302, 340};
    QTest::newRow("cm 100 %") << true << cm << 100 << centimetres << 10 << 80;
    QTest::newRow("vertical cm 100 %") << false << cm << 100 << centimetres << 10 << 80;
    // Every 1440 twips = 96 px; steps at 0, 1440, 2880, 4320.
    QTest::newRow("inch 100 %") << true << inch << 100 << QList<int>{96, 192, 288} << 4 << 32;
    // Every 1134 twips = 75.6 px; steps at 0 … 4536.
    QTest::newRow("cm 200 %") << true << cm << 200 << QList<int>{76, 151, 227, 302} << 5 << 40;
}

void TestScalePainter::ticks()
{
    QFETCH(bool, horizontal);
    QFETCH(float, tickStep);
    QFETCH(int, percent);
    QFETCH(QList<int>, majors);
    QFETCH(int, middles);
    QFETCH(int, minors);

    const QImage image = paint(ruler(horizontal, 5670, tickStep, percent), paintScale);
    // The ruler is 1134 twips = 75.6 px across, so 76 px. From the near edge 240, 160 and 80 twips are 16, 10.7
    // and 5.3 px: 16, 11 and 5 pixels. From the far edge the ticks end at 75.6 px and start at 894, 974 and 1054
    // twips (59.6, 64.9, 70.3 px): 16, 11 and 6 pixels. Without a tick only the frame's pixel is black.
    QList<int> foundMajors;
    int foundMiddles = 0;
    int foundMinors = 0;
    for (int along = 1; along < 377; ++along) {
        const int near = blackRun(image, horizontal, along, false);
        const int far = blackRun(image, horizontal, along, true);
        if (near == 16 && far == 16)
            foundMajors << along;
        else if (near == 11 && far == 11)
            ++foundMiddles;
        else if (near == 5 && far == 6)
            ++foundMinors;
        else
            QVERIFY2(near == 1 && far == 1,
                     qPrintable(QStringLiteral("at %1: %2 and %3").arg(along).arg(near).arg(far)));
    }
    QCOMPARE(foundMajors, majors);
    QCOMPARE(foundMiddles, middles);
    QCOMPARE(foundMinors, minors);
}

void TestScalePainter::numbersCentredOnTheirTicks_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void TestScalePainter::numbersCentredOnTheirTicks()
{
    QFETCH(bool, horizontal);
    const QImage image = paint(ruler(horizontal, 5670, cm, 100), paintScale);
    // The number 1 stands at 567 twips = 37.8 px along, centred across the 75.6 px of the ruler.
    QRect ink;
    for (int along = 20; along < 57; ++along) {
        for (int across = 0; across < 76; ++across) {
            const QPoint at = horizontal ? QPoint(along, across) : QPoint(across, along);
            if (image.pixel(at) == textColor.rgb())
                ink |= QRect(at, QSize(1, 1));
        }
    }
    QVERIFY(!ink.isEmpty());
    const QPointF centre = QRectF(ink).center();
    QVERIFY2(std::abs(centre.x() - 37.8) <= 1.5 && std::abs(centre.y() - 37.8) <= 1.5,
             qPrintable(QStringLiteral("ink centred at (%1, %2)").arg(centre.x()).arg(centre.y())));
}

void TestScalePainter::onlyFrameWithoutSpacing_data()
{
    QTest::addColumn<float>("tickStep");
    QTest::addColumn<int>("percent");
    QTest::newRow("negative zoom") << cm << -100;
    QTest::newRow("zero step") << 0.0f << 100;
    QTest::newRow("NaN step") << std::nanf("") << 100;
    QTest::newRow("infinite step") << INFINITY << 100;
}

void TestScalePainter::onlyFrameWithoutSpacing()
{
    QFETCH(float, tickStep);
    QFETCH(int, percent);
    const QImage image = paint(ruler(true, 5670, tickStep, percent), paintScale);
    // The frame (0, 0)-(5655, 1119) twips is the outline of the 378 × 76 pixel window.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool frame = x == 0 || y == 0 || x == 377 || y == 75;
            if (image.pixel(x, y) != (frame ? black : background.rgb()))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestScalePainter::repaintWipesThePrevious()
{
    const ScaleSpec before = ruler(true, 28800, cm, 1);
    const ScaleSpec after = ruler(true, 28800, inch, 100);
    const QImage repainted = paint(after, paintScale, paint(before, paintScale));
    const QString difference = firstDifference(repainted, paint(after, paintEveryTick));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestScalePainter)
#include "tst_scalepainter.moc"
