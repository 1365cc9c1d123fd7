// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark editor's change handling on pasted text, in one real set of windows on the offscreen platform,
// with the zoom, orientation and unit taken from the input as well.
#include "FuzzCheck.h"

#include "Fixture.h"

#include "platform/Screen.h"
#include "state/NumberText.h"
#include "state/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace {

// Made once and never destroyed: libFuzzer leaves through exit(), and the windows must not outlive Qt's
// own globals on the way out. Both stay reachable, so the leak check at exit does not count them.
QApplication *g_app = nullptr;
Run *g_run = nullptr;

void sendKey(QWidget *widget, QEvent::Type type, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, Qt::Key_Shift, modifiers);
    QApplication::sendEvent(widget, &event);
}

// One mark at 1000 twips, placed as the user places it: Shift down, pointer over the band, click, Shift up.
void placeMark(Run &run)
{
    const QPointF at(1000, 567);
    sendKey(&run.ruler(), QEvent::KeyPress, Qt::ShiftModifier);
    hover(&run.ruler(), at, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(&run.ruler(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    sendKey(&run.ruler(), QEvent::KeyRelease, Qt::NoModifier);
}

void checkStore(Run &run, const QString &what)
{
    const Module1 &s = run.state();
    fuzz::check(s.marks.MetkaCount() == 1 && s.marks.fixedCount() == 1, "the mark is gone or another one appeared",
                what);
}

// Pastes `pasted` into the open editor's box, checks what the box and the store then hold, and cancels.
void pasteAndCancel(Run &run, const QString &pasted)
{
    Module1 &s = run.state();
    QLineEdit *box = Text1(&run.editor());
    // The box first gets a text other than the paste, so the paste is a change even when it repeats the last
    // input's text.
    box->setText(pasted.isEmpty() ? QStringLiteral("0") : QString());
    box->setText(pasted);

    const QString shown = box->text();
    fuzz::check(!shown.contains(QLatin1Char(',')), "the box keeps a comma", pasted);
    fuzz::check(shown.isEmpty() || (!shown.front().isSpace() && !shown.back().isSpace()),
                "the box keeps leading or trailing blanks", pasted);
    const platform::ScreenMetrics screen = run.desktop.screen();
    const float limit = s.fHorizontal ? screen.widthTwips : screen.heightTwips;
    const double value = rules::readNumber(shown);
    const float position = rules::markPosition(s, value);
    fuzz::check(position <= limit || value == std::round(rules::markValue(s, limit)),
                "the box holds a value beyond the screen that is not the bound", pasted);
    fuzz::check(s.marks.MetkaText(1) == shown, "the mark's text is not the box's text", pasted);

    run.editor().Command1_Click(2);
    fuzz::check(std::isfinite(s.marks.MetkaPos(1)), "Cancel leaves the mark at a non-finite position", pasted);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    static int argc = 1;
    static char name[] = "fuzz_mark_editor";
    static char *argv[] = {name, nullptr};
    g_app = new QApplication(argc, argv);
    g_run = new Run;
    placeMark(*g_run);
    checkStore(*g_run, QStringLiteral("(start-up)"));
    return 0;
}

// Input: byte 0 the zoom, byte 1 the orientation (bit 0), the unit (bits 1-3) and the text's encoding
// (bit 4: UTF-16), the rest the pasted text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    Run &run = *g_run;
    Module1 &s = run.state();
    const int zoom = 1 + data[0] * 998 / 255;
    Text2(&run.dialog())->setText(QString::number(zoom));
    if (data[1] & 1)
        run.commands().windows.MnuFileVer_Click();
    else
        run.commands().windows.MnuFileHor_Click();
    Option1(&run.dialog(), (data[1] >> 1 & 7) % 6)->setChecked(true);
    const QString pasted = data[1] & 16 ? fuzz::utf16Text(data + 2, size - 2) : fuzz::utf8Text(data + 2, size - 2);

    // The edit command, the paste looked at from inside the editor's modal run, which Cancel ends.
    s.marks.setCurrent(1);
    bool opened = false;
    QMetaObject::invokeMethod(
        &run.editor(),
        [&] {
            opened = true;
            pasteAndCancel(run, pasted);
        },
        Qt::QueuedConnection);
    run.commands().marks.MnuMetkaEdit_Click();
    fuzz::check(opened, "the edit command did not open the editor on the current mark", pasted);
    checkStore(run, pasted);
    return 0;
}
