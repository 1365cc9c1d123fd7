// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/Form3.h"

#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "resources/Texts.h"
#include "ruler/ScaleAxis.h"
#include "ruler/ScalePainter.h"
#include "state/NumberText.h"
#include "state/Units.h"
#include "widgets/Captions.h"
#include "widgets/WindowState.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace {
using rules::kGripReach;
using rules::kMinLength;
using rules::kThickness;
constexpr float kGripSize = 200.0f;

// The first pixel from the window's origin whose twips, as the pointer handling reckons them (pixel times
// twips per pixel), are not before `edge`. A grip laid from there leaves every pixel before its edge to the
// face, where the hover test looks for marks; rounding to the nearest pixel could give the grip the last
// such pixel.
int firstPixelFrom(float edge, float twipsPerPixel)
{
    const auto twipsOf = [twipsPerPixel](double pixel) { return static_cast<float>(pixel * twipsPerPixel); };
    double pixel =
        std::clamp(std::ceil(static_cast<double>(edge) / twipsPerPixel), -platform::kFarPixels, platform::kFarPixels);
    // The quotient may be off by a hair either way.
    if (twipsOf(pixel - 1) >= edge)
        pixel -= 1;
    else if (twipsOf(pixel) < edge)
        pixel += 1;
    return static_cast<int>(pixel);
}

// What assistive technologies read of the ruler: the name and description describeScale keeps.
class RulerAccessible final : public QAccessibleWidget {
public:
    explicit RulerAccessible(Form3 *ruler) : QAccessibleWidget(ruler) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *ruler = static_cast<const Form3 *>(widget());
        const QString &own = t == QAccessible::Name          ? ruler->scaleName()
                             : t == QAccessible::Description ? ruler->scaleDescription()
                                                             : QString();
        return own.isEmpty() ? QAccessibleWidget::text(t) : own;
    }
};

QAccessibleInterface *rulerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Form3") && object && object->isWidgetType())
        return new RulerAccessible(static_cast<Form3 *>(object));
    return nullptr;
}

// An end grip. Its enabled state follows the orientation; while the ruler is hidden, nobody is told of it.
class Grip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && !window()->isVisible())
            return;
        QWidget::changeEvent(event);
    }
};

// Single-precision sum, as the comparisons of the layout rules take it.
float fsum(float a, float b)
{
    return a + b;
}
} // namespace

Form3::Form3(Module1 &state, platform::Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_state(state),
      m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form3"));
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(rulerAccessible);
        return true;
    }();
    (void)accessibleInstalled;
    setWindowTitle(texts::appTitle());
    setFont(widgets::windowFont(font()));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_desktop.keepOffTaskbar(this);
    m_desktop.repaintOnDeviceResize(this);
    m_twips = new platform::TwipGeometry(desktop, this);
    m_twips->onResize = [this] { Form_Resize(); };
    // The window manager kept the window elsewhere than asked: the boxes show where it really stands.
    m_twips->onMove = [this] { UpdateMeResize(); };
    widgets::keepOwnSize(m_desktop, this, *m_twips);

    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFrameShape(QFrame::Box);
    Label11->setLineWidth(1);
    Label11->setAlignment(Qt::AlignCenter);
    Label11->setAutoFillBackground(true);
    QPalette tip = Label11->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::Text));
    Label11->setPalette(tip);
    Label11->setMouseTracking(true);
    Label11->installEventFilter(this);
    Label11->hide();

    Image1 = new Grip(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::SizeHorCursor);
    Image2 = new Grip(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setCursor(Qt::SizeVerCursor);
    // The grips' accessible texts come with the first showing (setVisible).
    for (QWidget *grip : {Image1, Image2}) {
        grip->setAttribute(Qt::WA_NoSystemBackground);
        grip->installEventFilter(this);
    }
    m_desktop.onScreensChanged(this, [this] { bringBackOnScreen(); });
}

Form3::~Form3() = default;

void Form3::MeResize(bool fHorizontal)
{
    emit orientationShown(fHorizontal);
    Image1->setEnabled(fHorizontal);
    Image1->setVisible(fHorizontal);
    Image2->setEnabled(!fHorizontal);
    Image2->setVisible(!fHorizontal);

    // The length as whole twips, halves to even; 32 bits, so rulers longer than 32767 twips keep it.
    if (fHorizontal) {
        const float length = static_cast<float>(rules::roundToInt32(m_twips->height()));
        m_twips->setHeight(kThickness);
        m_twips->setWidth(length);
    } else {
        const float length = static_cast<float>(rules::roundToInt32(m_twips->width()));
        m_twips->setWidth(kThickness);
        m_twips->setHeight(length);
    }

    const Module1 &s = m_state;
    // Every showing of the readout places it first, so a hidden one is left for then; before the first
    // frame this keeps the layout from measuring any text.
    if (!Label11->isHidden())
        placeReadout(s.marks.CurMetka());
    KeepOnScreen();
    update();
}

void Form3::takeOppositeSize(bool horizontal)
{
    m_twips->setHeight(horizontal ? kThickness : kMinLength);
    m_twips->setWidth(horizontal ? kMinLength : kThickness);
}

void Form3::centreOn(const platform::TwipRect &screen)
{
    m_twips->moveTo(screen.left + (screen.width - m_twips->width()) / 2,
                    screen.top + (screen.height - m_twips->height()) / 2);
    // A move runs no resize handling: the boxes follow the centred ruler here.
    UpdateMeResize();
}

void Form3::showFirst()
{
    fVisible = true;
    show();
    prepareScale();
}

void Form3::applyGeometry(float width, float height, float left, float top)
{
    m_twips->setWidth(width);
    m_twips->setHeight(height);
    m_twips->moveTo(left, top);
    keepInSight();
    UpdateMeResize();
    MePaint();
}

void Form3::unitChanged()
{
    UpdateMeResize();
    MePaint();
}

platform::TwipRect Form3::twipRect() const
{
    return {m_twips->left(), m_twips->top(), m_twips->width(), m_twips->height()};
}

float Form3::markOffset(int m) const
{
    const MarkLine line = Line1(m);
    return m_state.fHorizontal ? line.X1 : line.Y1;
}

platform::TwipRect Form3::keptOnScreen(rules::Reach reach) const
{
    const platform::Screens screens = m_desktop.screens();
    const platform::TwipRect desktop = screens.bounds();
    platform::TwipRect r = rules::backWithinDesktop(twipRect(), desktop, reach);
    // Within the desktop's limits but on no screen (beside a smaller screen, in the corner of an L): onto
    // the nearest screen.
    if (r.overlaps(desktop))
        r = screens.broughtOnto(r);
    return r;
}

void Form3::KeepOnScreen()
{
    moveBack(keptOnScreen(rules::Reach::OwnLength));
}

void Form3::moveBack(const platform::TwipRect &r)
{
    // A move runs no resize handling: the boxes are written here.
    if (r.left != m_twips->left() || r.top != m_twips->top()) {
        m_twips->moveTo(r.left, r.top);
        UpdateMeResize();
    }
}

void Form3::bringBackOnScreen()
{
    moveBack(m_desktop.screens().broughtOnto(twipRect()));
}

void Form3::keepInSight()
{
    const platform::ScreenMetrics screen = m_desktop.screen();
    moveBack(m_desktop.screens().keptInSight(twipRect(), screen.twipsPerPixelX, screen.twipsPerPixelY));
}

void Form3::Form_Resize()
{
    if (!isMinimized()) {
        layoutGrips();
        // The size rules of the orientation: the length at least its minimum, the thickness exactly its own,
        // whoever changed it (a window manager's keys, a program that resizes other windows). The height is
        // tested first.
        const bool horizontal = m_state.fHorizontal;
        const float width = horizontal ? std::max(m_twips->width(), kMinLength) : kThickness;
        const float height = horizontal ? kThickness : std::max(m_twips->height(), kMinLength);
        if (m_twips->height() != height) {
            m_correcting = true;
            m_twips->setHeight(height);
            m_correcting = false;
            return;
        }
        if (m_twips->width() != width) {
            m_correcting = true;
            m_twips->setWidth(width);
            m_correcting = false;
            return;
        }
        UpdateMeResize();
        update();
        return;
    }
    // Only this window hides; without a notification area it stays an ordinary minimised window.
    if (fVisible)
        hideToTray(false);
}

void Form3::layoutGrips()
{
    const float w = m_twips->width();
    const float h = m_twips->height();
    const platform::ScreenMetrics screen = m_desktop.screen();
    Image1->setGeometry(firstPixelFrom(w - kGripReach, screen.twipsPerPixelX), 0,
                        platform::pixelsX(m_desktop, kGripSize), std::max(1, platform::pixelsY(m_desktop, h)));
    Image2->setGeometry(0, firstPixelFrom(h - kGripReach, screen.twipsPerPixelY),
                        std::max(1, platform::pixelsX(m_desktop, w)), platform::pixelsY(m_desktop, kGripSize));
}

void Form3::UpdateMeResize()
{
    emit geometryShown(m_twips->width(), m_twips->height(), m_twips->left(), m_twips->top());
    describeScale();
}

void Form3::describeScale()
{
    const Module1 &s = m_state;
    const QString name = s.fHorizontal ? texts::rulerHorizontal() : texts::rulerVertical();
    const double length = s.fHorizontal ? m_twips->width() * s.UnitsPerTwipX : m_twips->height() * s.UnitsPerTwipY;
    const QString description =
        texts::rulerDescription(name, rules::unitCaption(s.unit), rules::boxText(length), s.ScalePercent);
    // Assistive technologies are told of each change while they can see the ruler; a drag that leaves both
    // alone tells nothing. A hidden ruler is read afresh when it shows.
    const auto keep = [this](QString &kept, const QString &now, QAccessible::Event change) {
        if (kept == now)
            return;
        kept = now;
        if (isVisible()) {
            QAccessibleEvent event(this, change);
            QAccessible::updateAccessibility(&event);
        }
    };
    keep(m_scaleName, name, QAccessible::NameChanged);
    keep(m_scaleDescription, description, QAccessible::DescriptionChanged);
}

void Form3::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    // The grips are shown once the window is. Shown with it they would be announced to assistive technologies
    // before the window is mapped, and the first announcement starts the accessibility bridge, which waits on
    // D-Bus: after the map, the window manager works meanwhile. (Nothing else of the ruler is announced while
    // it is hidden.)
    const bool grip1 = !Image1->isHidden();
    const bool grip2 = !Image2->isHidden();
    Image1->hide();
    Image2->hide();
    if (m_unasked) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        QWidget::setVisible(true);
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        Image1->setVisible(grip1);
        Image2->setVisible(grip2);
        return;
    }
    m_desktop.prepareActivation(this);
    QWidget::setVisible(true);
    // Set before, an accessible text would start the bridge even before the window is made.
    if (Image1->accessibleName().isEmpty()) {
        Image1->setAccessibleName(texts::gripName());
        Image2->setAccessibleName(texts::gripName());
        Image1->setAccessibleDescription(texts::gripHorizontalDescription());
        Image2->setAccessibleDescription(texts::gripVerticalDescription());
    }
    Image1->setVisible(grip1);
    Image2->setVisible(grip2);
    // Shown at the start and from the icon, the ruler takes the focus, as a window shown by its own
    // program does on other desktops; some window managers would leave it unfocused (openbox: a window
    // off the taskbar). The desktop asks for it by the time of the user's action, so that a window manager
    // that prevents focus stealing leaves the focus where the user has gone on to work meanwhile.
    m_desktop.activateWindow(this);
}

void Form3::MePaint()
{
    repaint();
}

ScaleSpec Form3::scaleSpec(const platform::ScreenMetrics &screen) const
{
    const Module1 &s = m_state;
    ScaleSpec scale;
    scale.width = m_twips->width();
    scale.height = m_twips->height();
    scale.horizontal = s.fHorizontal;
    scale.tickStep = s.TickStep[s.fHorizontal ? 0 : 1];
    scale.scalePercent = s.ScalePercent;
    scale.labelStep = s.LabelStep;
    scale.twipsPerPixelX = screen.twipsPerPixelX;
    scale.twipsPerPixelY = screen.twipsPerPixelY;
    scale.devicePixelRatio = devicePixelRatioF();
    // The frame goes on the last pixels the window really has on screen.
    scale.devicePixels = m_desktop.deviceSize(this);
    scale.font = font();
    scale.background = palette().color(QPalette::Button);
    scale.textColor = palette().color(QPalette::ButtonText);
    return scale;
}

void Form3::paintEvent(QPaintEvent *)
{
    const platform::ScreenMetrics screen = m_desktop.screen();
    QPainter painter(this);
    MePaintScale(painter, scaleSpec(screen), m_digitGlyphs);
    paintMarkLines(painter, screen);
}

void Form3::prepareScale()
{
    ScaleSpec scale = scaleSpec(m_desktop.screen());
    // No more of the image than the screen can show: at a huge scale factor the window is many times the
    // screen, and an image of its size would take gigabytes. The glyphs are the same.
    const QScreen *onScreen = screen();
    if (onScreen) {
        const QSizeF screenPixels = QSizeF(onScreen->geometry().size()) * onScreen->devicePixelRatio();
        scale.devicePixels = scale.devicePixels.boundedTo(
            QSize(static_cast<int>(std::min(screenPixels.width(), double(QWIDGETSIZE_MAX))),
                  static_cast<int>(std::min(screenPixels.height(), double(QWIDGETSIZE_MAX)))));
    }
    if (scale.devicePixels.isEmpty())
        return;
    // The window's resolution, so that the font and the glyphs made for the image are the window's own.
    QImage image(scale.devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale.devicePixelRatio);
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&image);
    MePaintScale(painter, scale, m_digitGlyphs);
}

// Mark lines are drawn above the scale, one device pixel wide, in red. Lines across the whole ruler are
// gathered by device column (row, on a vertical ruler) and each run of columns is filled once, so 32 767
// marks cost no more than the ruler's length in pixels.
void Form3::paintMarkLines(QPainter &painter, const platform::ScreenMetrics &screen)
{
    const qreal dpr = devicePixelRatioF();
    // The scale's own mapping: a line lands on the device pixel of the ticks at its place.
    const ScaleAxis axisX(screen.twipsPerPixelX, dpr);
    const ScaleAxis axisY(screen.twipsPerPixelY, dpr);
    const int deviceWidth = static_cast<int>(std::ceil(width() * dpr));
    const int deviceHeight = static_cast<int>(std::ceil(height() * dpr));
    const QColor red(255, 0, 0);
    const bool horizontal = m_state.fHorizontal;
    const int across = horizontal ? deviceWidth : deviceHeight;
    std::vector<std::uint8_t> full(static_cast<std::size_t>(std::max(across, 0)), 0);
    const MarkStore &store = m_state.marks;
    const int marks = store.MetkaCount();
    // A placed mark's line runs across the whole ruler at its place, so only its place along the ruler
    // needs reckoning; this loop is the one that sees 32 767 marks. The pending mark before it has followed
    // the pointer, and every line when the lines fall short of the ruler's far side, go the general way.
    const float thickness = horizontal ? m_twips->height() : m_twips->width();
    const int farSide = (horizontal ? axisY : axisX).pixel(thickness);
    const bool linesSpan = farSide >= (horizontal ? deviceHeight : deviceWidth) - 1;
    const int placed = store.fPlacing() && !store.pendingFollowed() ? marks - 1 : marks;
    int general = 1;
    if (linesSpan) {
        const ScaleAxis &along = horizontal ? axisX : axisY;
        const std::span<const float> places = store.positions();
        for (int i = 0; i < placed; ++i) {
            const int at = along.pixel(places[static_cast<std::size_t>(i)]);
            if (at >= 0 && at < across)
                full[static_cast<std::size_t>(at)] = true;
        }
        general = placed + 1;
    }
    for (int i = general; i <= marks; ++i) {
        const MarkLine line = Line1(i);
        if (!line.Visible)
            continue;
        const int x1 = axisX.pixel(line.X1), x2 = axisX.pixel(line.X2);
        const int y1 = axisY.pixel(line.Y1), y2 = axisY.pixel(line.Y2);
        const bool spans = horizontal ? (x1 == x2 && std::min(y1, y2) <= 0 && std::max(y1, y2) >= deviceHeight - 1)
                                      : (y1 == y2 && std::min(x1, x2) <= 0 && std::max(x1, x2) >= deviceWidth - 1);
        if (spans) {
            const int at = horizontal ? x1 : y1;
            if (at >= 0 && at < across)
                full[static_cast<std::size_t>(at)] = true;
            continue;
        }
        // Any other segment (a pending mark still at the template's place) is drawn as it stands.
        const QRectF rect(std::min(x1, x2) / dpr, std::min(y1, y2) / dpr, (std::abs(qint64(x2) - x1) + 1) / dpr,
                          (std::abs(qint64(y2) - y1) + 1) / dpr);
        painter.fillRect(rect, red);
    }
    for (int at = 0; at < across;) {
        if (!full[static_cast<std::size_t>(at)]) {
            ++at;
            continue;
        }
        int end = at;
        while (end < across && full[static_cast<std::size_t>(end)])
            ++end;
        if (horizontal)
            painter.fillRect(QRectF(at / dpr, 0, (end - at) / dpr, height()), red);
        else
            painter.fillRect(QRectF(0, at / dpr, width(), (end - at) / dpr), red);
        at = end;
    }
}

Form3::MarkLine Form3::Line1(int i) const
{
    const MarkStore &marks = m_state.marks;
    if (i == 0)
        return m_template;
    if (!marks.contains(i))
        return {};
    if (marks.fPlacing() && i == marks.MetkaCount() && !marks.pendingFollowed())
        return MarkLine{m_template.X1, m_template.Y1, m_template.X2, m_template.Y2, true};
    const float pos = marks.MetkaPos(i);
    if (m_state.fHorizontal)
        return MarkLine{pos, 0.0f, pos, m_twips->height(), true};
    return MarkLine{0.0f, pos, m_twips->width(), pos, true};
}

void Form3::clearMarkLines()
{
    m_template = MarkLine{-100.0f, -100.0f, -100.0f, -100.0f, false};
    Label11->hide();
    // Its text is its accessible name: nothing is left of the marks for a screen reader either.
    Label11->clear();
    Label11->setAccessibleDescription(QString());
    update();
}

void Form3::showReadout(int index)
{
    // The list may name a mark whose line is not shown.
    if (!Line1(index).Visible)
        return hideReadout();
    Label11->setText(m_state.marks.MetkaText(index));
    // The text is the readout's accessible name; the description says whose value it is.
    Label11->setAccessibleDescription(texts::readoutDescription(index, rules::unitCaption(m_state.unit)));
    placeReadout(index);
    Label11->show();
}

void Form3::hideReadout()
{
    Label11->hide();
}

bool Form3::readoutVisible() const
{
    return !Label11->isHidden();
}

void Form3::setReadoutPixelPosition(float left, float top)
{
    Label11->move(platform::pixelsX(m_desktop, left), platform::pixelsY(m_desktop, top));
}

void Form3::placeReadout(int index)
{
    if (index < 0 || index > m_state.marks.MetkaCount())
        return;
    const MarkLine line = Line1(index);
    Label11->adjustSize();
    const platform::ScreenMetrics screen = m_desktop.screen();
    const float w = static_cast<float>(Label11->width() * static_cast<double>(screen.twipsPerPixelX));
    const float h = static_cast<float>(Label11->height() * static_cast<double>(screen.twipsPerPixelY));
    const float W = m_twips->width();
    const float H = m_twips->height();
    if (m_state.fHorizontal)
        setReadoutPixelPosition(fsum(w, line.X1) < W ? line.X1 : line.X1 - w, H - h);
    else
        setReadoutPixelPosition(0.0f, fsum(h, line.Y1) < H ? line.Y1 : line.Y1 - h);
}

// The window manager's close request on the ruler ends the program as the exit command does, rather than
// leaving a run with no window to come back to.
void Form3::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit exitRequested();
}

void Form3::MeHide()
{
    hideToTray(true);
}

void Form3::hideToTray(bool withDialogs)
{
    // Without a notification area nothing could show the ruler again: it stays.
    if (!canHideToTray())
        return;
    hide();
    if (withDialogs)
        emit dialogsHideRequested();
    emit hiddenToTray();
    fVisible = false;
}

void Form3::MeShow()
{
    // The screens may have changed while it was hidden.
    bringBackOnScreen();
    // Hidden by the minimise handling, the window is still minimised for Qt.
    widgets::showWindow(this);
    emit shownFromTray();
    fVisible = true;
}

void Form3::comeBack()
{
    m_unasked = true;
    MeShow();
    m_unasked = false;
}
