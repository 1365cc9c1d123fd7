// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/about/Form7.h"

#include "platform/Desktop.h"
#include "platform/Screen.h"
#include "platform/TwipGeometry.h"
#include "resources/Icon.h"
#include "resources/Texts.h"
#include "version.h"
#include "widgets/Captions.h"
#include "widgets/WindowState.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Client area, twips.
constexpr float kWidth = 4695.0f;
constexpr float kHeight = 2760.0f;
constexpr int kIconPixels = 32;

} // namespace

Form7::Form7(platform::Desktop &desktop, const QString &executablePath, QWidget *parent)
    : QDialog(parent), m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form7"));
    // A fixed box without a system menu or close box, above every other window (and so above the ruler,
    // itself topmost) while it is open; only its button closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_desktop.askTitleOnly(this);
    widgets::refuseMinimise(this);
    setWindowModality(Qt::ApplicationModal);
    setFont(widgets::windowFont(font()));
    setFixedSize(platform::pixelsX(m_desktop, kWidth), platform::pixelsY(m_desktop, kHeight));
    setSizeGripEnabled(false);
    setWindowTitle(texts::aboutCaptionPrefix() + u'"' + texts::appTitle() + u'"');
    buildControls(executablePath);
    centreOnScreen();
    m_desktop.onFrameChanged(this, [this](QMargins frame) {
        m_frame = frame;
        m_frameKnown = true;
        m_centredByFrame = false;
        if (isVisible())
            centreOnScreen();
    });
    wire();
}

Form7::~Form7() = default;

void Form7::buildControls(const QString &executablePath)
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(appIcon().pixmap(kIconPixels, kIconPixels));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setGeometry(platform::twipRect(m_desktop, 300, 300, 540, 540));

    Label1 = new QLabel(texts::appTitle(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = font();
    titleFont.setBold(true);
    // The title is drawn at 9.75 pt where the rest of the box uses 8.25 pt.
    constexpr double titleScale = 9.75 / 8.25;
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * titleScale);
    else
        titleFont.setPixelSize(static_cast<int>(std::lround(titleFont.pixelSize() * titleScale)));
    Label1->setFont(titleFont);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(platform::twipRect(m_desktop, 1200, 300, 2910, 540));

    // The file name without its last extension, whatever that was, always shown as an .EXE.
    const QString name = QFileInfo(executablePath).completeBaseName().toUpper();
    Label4 = new QLabel(name + texts::aboutVersionInfix() + QStringLiteral(TESMAR_VERSION), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(platform::twipRect(m_desktop, 1200, 900, 2895, 195));

    Label3 = new QLabel(texts::aboutNotice(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(platform::twipRect(m_desktop, 1200, 1200, 2895, 195));

    Label2 = new QLabel(texts::aboutEmailLabel(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(platform::twipRect(m_desktop, 1200, 1500, 555, 255));

    Text1 = new QLineEdit(texts::aboutEmailAddress(), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    QPalette addressPalette = Text1->palette();
    addressPalette.setColor(QPalette::Base, addressPalette.color(QPalette::Button));
    Text1->setPalette(addressPalette);
    QFont addressFont = Text1->font();
    addressFont.setUnderline(true);
    Text1->setFont(addressFont);
    Text1->setGeometry(platform::twipRect(m_desktop, 1800, 1500, 2295, 285));
    Text1->setCursorPosition(0);

    // A sunken line is the dark shadow line with the light one under it: the design's etched pair.
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(platform::pixelsX(m_desktop, 120), platform::pixelsY(m_desktop, 1920),
                       platform::pixelsX(m_desktop, 4560 - 120), 2);

    Command1 = new QPushButton(texts::buttonOk(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    QFont buttonFont = Command1->font();
    buttonFont.setBold(true);
    Command1->setFont(buttonFont);
    Command1->setDefault(true);
    Command1->setGeometry(platform::twipRect(m_desktop, 1200, 2160, 2355, 435));
    widgets::fitCaptions({Label4, Label3});
    widgets::fitCaptions({Label2});
    widgets::fitCaptions({Command1});

    // The button has the focus when the box opens, as the only control that does anything.
    Command1->setFocus();
    setTabOrder(Command1, Text1);
}

void Form7::centreOnScreen()
{
    // The outer size is measured on the native window, so that a platform that knows the frame before the
    // first showing centres the frame exactly. Where the window manager frames the box only as it maps it
    // (X11), the outer size here is still the client size; the box centres itself again by its frame once
    // the window manager has told it, placing its client area inside that frame (Qt's own idea of the frame
    // may lag behind the window manager's then).
    winId();
    const platform::TwipRect primary = m_desktop.screens().primaryRect();
    if (!m_frameKnown) {
        const float left = primary.left + (primary.width - platform::outerWidthTwips(m_desktop, this)) / 2.0f;
        const float top = primary.top + (primary.height - platform::outerHeightTwips(m_desktop, this)) / 2.0f;
        platform::moveWindowTwips(m_desktop, this, left, top);
        return;
    }
    m_centredByFrame = true;
    const QSize outer = size().grownBy(m_frame);
    const QRect screen = platform::twipRect(m_desktop, primary.left, primary.top, primary.width, primary.height);
    const QPoint frameCorner(screen.left() + (screen.width() - outer.width()) / 2,
                             screen.top() + (screen.height() - outer.height()) / 2);
    setGeometry(QRect(frameCorner + QPoint(m_frame.left(), m_frame.top()), size()));
}

void Form7::wire()
{
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

bool Form7::event(QEvent *event)
{
    // Some window managers place a transient box themselves as they map it (Mutter: over its owner), after
    // the frame is known: the first move, resize or paint after that centres it again, once, so that the
    // user can still move it.
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint || type == QEvent::WindowActivate) &&
        isVisible() && m_frameKnown && !m_centredByFrame)
        centreOnScreen();
    return handled;
}

void Form7::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the button like Enter does; QDialog would reject instead.
    if (event->matches(QKeySequence::Cancel)) {
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
