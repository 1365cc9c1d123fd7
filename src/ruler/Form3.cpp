#include "ruler/Form3.h"

#include "app/Forms.h"
#include "dialogs/mark_editor/Form4.h"
#include "dialogs/parameters/Form2.h"
#include "platform/Screen.h"
#include "platform/TrayIcon.h"
#include "resources/Texts.h"
#include "ruler/ScalePainter.h"
#include "shell/Tray.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <cmath>

namespace {
constexpr float kThickness = 1134.0f; // 2 cm
constexpr float kMinLength = 5670.0f; // 10 cm
constexpr float kGripReach = 100.0f;  // how far a grip reaches in from the window's end
constexpr float kGripSize = 200.0f;

// Single-precision sum, as the comparisons of the layout rules take it.
float fsum(float a, float b)
{
    return a + b;
}
} // namespace

Form3::Form3(Forms &forms, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_forms(forms)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(texts::appTitle());
    setFont(platform::windowFont(font()));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::keepOffTaskbar(this);
    m_twips = new platform::TwipGeometry(this);
    m_twips->onResize = [this] { Form_Resize(); };
    // The window manager kept the window elsewhere than asked: the boxes show where it really stands.
    m_twips->onMove = [this] { UpdateMeResize(); };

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

    Image1 = new QWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::SizeHorCursor);
    Image2 = new QWidget(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setCursor(Qt::SizeVerCursor);
    for (QWidget *grip : {Image1, Image2}) {
        grip->setAttribute(Qt::WA_NoSystemBackground);
        grip->installEventFilter(this);
    }

    // The hidden template line, out of the way at its design place until the marks are cleared.
    Line1.push_back(MarkLine{5220.0f, 3840.0f, 5220.0f, 5340.0f, false});
}

Form3::~Form3() = default;

void Form3::Form_Load(rules::Orientation orientation)
{
    Module1 &s = m_forms.state;
    // Topmost comes with the window's flags. The dialog's load already calls back into this window.
    m_forms.form2 = new Form2(m_forms);
    m_forms.loaded.emplace_back(m_forms.form2);
    m_forms.form2->Form_Load();
    m_forms.form4 = new Form4(m_forms);
    m_forms.loaded.emplace_back(m_forms.form4);

    s.fHorizontal = orientation == rules::Orientation::Horizontal;
    // The opposite value first, so that the orientation command acts in full.
    if (s.fHorizontal) {
        s.fHorizontal = false;
        m_twips->setHeight(kThickness);
        m_twips->setWidth(kMinLength);
        m_forms.form2->MnuFileHor_Click();
    } else {
        s.fHorizontal = true;
        m_twips->setHeight(kMinLength);
        m_twips->setWidth(kThickness);
        m_forms.form2->MnuFileVer_Click();
    }
    // Already in that orientation: the length becomes the thickness and the minimum raises it again.
    MeResize(s.fHorizontal);

    const platform::ScreenMetrics screen = platform::screen();
    m_twips->moveTo((screen.widthTwips - m_twips->width()) / 2, (screen.heightTwips - m_twips->height()) / 2);
    // The layout above wrote the boxes before the window was centred.
    UpdateMeResize();

    if (s.fHorizontal)
        m_forms.form2->placeTwips(m_twips->left(), m_twips->top() + m_twips->height() + 100);
    else
        m_forms.form2->placeTwips(m_twips->left() + m_twips->width() + 100, m_twips->top());

    s.MetkaCount = 0;
    s.fPlacing = false;
    s.TrayTip = texts::appTitle();
    TrayAdd(m_forms);
    fVisible = true;
}

void Form3::MeResize(const bool &fHorizontal)
{
    Form2 *dialog = m_forms.form2;
    dialog->Option2[fHorizontal ? 0 : 1]->setChecked(true);
    dialog->Text1[0]->setEnabled(fHorizontal);
    dialog->Text1[1]->setEnabled(!fHorizontal);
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

    const Module1 &s = m_forms.state;
    for (int i = 1; i <= s.MetkaCount && i < static_cast<int>(Line1.size()); ++i) {
        MarkLine &line = Line1[static_cast<std::size_t>(i)];
        const float pos = s.MetkaPos[static_cast<std::size_t>(i)];
        if (fHorizontal)
            line = MarkLine{pos, 0.0f, pos, m_twips->height(), line.Visible};
        else
            line = MarkLine{0.0f, pos, m_twips->width(), pos, line.Visible};
    }
    placeReadout(s.CurMetka);
    KeepOnScreen();
    update();
}

void Form3::KeepOnScreen()
{
    const platform::ScreenMetrics screen = platform::screen();
    float left = m_twips->left();
    float top = m_twips->top();
    const float w = m_twips->width();
    const float h = m_twips->height();
    if (left >= 0) {
        if (left > fsum(w, screen.widthTwips))
            left = screen.widthTwips - w;
    } else if (std::fabs(left) > w) {
        left = 0;
    }
    if (top >= 0) {
        if (top > fsum(h, screen.heightTwips))
            top = screen.heightTwips - h;
    } else if (std::fabs(top) > h) {
        top = 0;
    }
    // A move runs no resize handling: the boxes are written here.
    if (left != m_twips->left() || top != m_twips->top()) {
        m_twips->moveTo(left, top);
        UpdateMeResize();
    }
}

void Form3::Form_Resize()
{
    if (!isMinimized()) {
        layoutGrips();
        const bool horizontal = m_forms.state.fHorizontal;
        const float minWidth = horizontal ? kMinLength : kThickness;
        const float minHeight = horizontal ? kThickness : kMinLength;
        if (m_twips->height() < minHeight) {
            m_correcting = true;
            m_twips->setHeight(minHeight);
            m_correcting = false;
            return;
        }
        if (m_twips->width() < minWidth) {
            m_correcting = true;
            m_twips->setWidth(minWidth);
            m_correcting = false;
            return;
        }
        UpdateMeResize();
        update();
        return;
    }
    // Only this window hides; without a notification area it stays an ordinary minimised window.
    if (fVisible && TrayCanHide(m_forms)) {
        hide();
        m_forms.form2->trayHidden();
        fVisible = false;
    }
}

void Form3::layoutGrips()
{
    const float w = m_twips->width();
    const float h = m_twips->height();
    Image1->setGeometry(platform::pixelsX(w - kGripReach), 0, platform::pixelsX(kGripSize),
                        std::max(1, platform::pixelsY(h)));
    Image2->setGeometry(0, platform::pixelsY(h - kGripReach), std::max(1, platform::pixelsX(w)),
                        platform::pixelsY(kGripSize));
}

void Form3::UpdateMeResize()
{
    Form2 *dialog = m_forms.form2;
    if (!dialog)
        return;
    const Module1 &s = m_forms.state;
    const float values[4] = {m_twips->width() * s.UnitsPerTwipX, m_twips->height() * s.UnitsPerTwipY,
                             m_twips->left() * s.UnitsPerTwipX, m_twips->top() * s.UnitsPerTwipY};
    for (int i = 0; i < 4; ++i)
        dialog->Text1[i]->setText(rules::boxText(values[i]));
}

void Form3::MePaint()
{
    repaint();
}

void Form3::paintEvent(QPaintEvent *)
{
    const Module1 &s = m_forms.state;
    const platform::ScreenMetrics screen = platform::screen();
    QPainter painter(this);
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
    scale.font = font();
    scale.background = palette().color(QPalette::Button);
    scale.textColor = palette().color(QPalette::ButtonText);
    MePaintScale(painter, scale);

    paintMarkLines(painter, screen);
}

// Mark lines are drawn above the scale, one device pixel wide, in red. Lines across the whole ruler are
// gathered by device column (row, on a vertical ruler) and each run of columns is filled once, so 32 767
// marks cost no more than the ruler's length in pixels.
void Form3::paintMarkLines(QPainter &painter, const platform::ScreenMetrics &screen)
{
    const qreal dpr = devicePixelRatioF();
    const double toDeviceX = dpr / screen.twipsPerPixelX;
    const double toDeviceY = dpr / screen.twipsPerPixelY;
    const int deviceWidth = static_cast<int>(std::ceil(width() * dpr));
    const int deviceHeight = static_cast<int>(std::ceil(height() * dpr));
    const QColor red(255, 0, 0);
    const bool horizontal = m_forms.state.fHorizontal;
    const int across = horizontal ? deviceWidth : deviceHeight;
    std::vector<bool> full(static_cast<std::size_t>(std::max(across, 0)), false);
    // Nearest device pixel, as the scale maps its ticks.
    const auto device = [](double v) { return static_cast<long long>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5)); };
    for (std::size_t i = 1; i < Line1.size(); ++i) {
        const MarkLine &line = Line1[i];
        if (!line.Visible)
            continue;
        const long long x1 = device(line.X1 * toDeviceX), x2 = device(line.X2 * toDeviceX);
        const long long y1 = device(line.Y1 * toDeviceY), y2 = device(line.Y2 * toDeviceY);
        const bool spans = horizontal ? (x1 == x2 && std::min(y1, y2) <= 0 && std::max(y1, y2) >= deviceHeight - 1)
                                      : (y1 == y2 && std::min(x1, x2) <= 0 && std::max(x1, x2) >= deviceWidth - 1);
        if (spans) {
            const long long at = horizontal ? x1 : y1;
            if (at >= 0 && at < across)
                full[static_cast<std::size_t>(at)] = true;
            continue;
        }
        // Any other segment (a pending mark still at the template's place) is drawn as it stands.
        const QRectF rect(std::min(x1, x2) / dpr, std::min(y1, y2) / dpr, (std::abs(x2 - x1) + 1) / dpr,
                          (std::abs(y2 - y1) + 1) / dpr);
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

bool Form3::readoutVisible() const
{
    return !Label11->isHidden();
}

void Form3::setReadoutPixelPosition(float left, float top)
{
    Label11->move(platform::pixelsX(left), platform::pixelsY(top));
}

void Form3::placeReadout(int index)
{
    if (index < 0 || index >= static_cast<int>(Line1.size()))
        return;
    const MarkLine &line = Line1[static_cast<std::size_t>(index)];
    Label11->adjustSize();
    const platform::ScreenMetrics screen = platform::screen();
    const float w = static_cast<float>(Label11->width() * static_cast<double>(screen.twipsPerPixelX));
    const float h = static_cast<float>(Label11->height() * static_cast<double>(screen.twipsPerPixelY));
    const float W = m_twips->width();
    const float H = m_twips->height();
    if (m_forms.state.fHorizontal)
        setReadoutPixelPosition(fsum(w, line.X1) < W ? line.X1 : line.X1 - w, H - h);
    else
        setReadoutPixelPosition(0.0f, fsum(h, line.Y1) < H ? line.Y1 : line.Y1 - h);
}

// The window manager's close request on the ruler ends the program as the exit command does, rather than
// leaving a run with no window to come back to.
void Form3::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_forms.form2->Exit();
}

void Form3::MeHide()
{
    // Without a notification area nothing could show the ruler again: it stays.
    if (!TrayCanHide(m_forms))
        return;
    hide();
    m_forms.form2->hide();
    if (m_forms.form4)
        m_forms.form4->hide();
    m_forms.form2->trayHidden();
    fVisible = false;
}

void Form3::MeShow()
{
    show();
    m_forms.form2->MnuTrayShow->setEnabled(false);
    m_forms.form2->MnuTrayHide->setEnabled(true);
    fVisible = true;
}
