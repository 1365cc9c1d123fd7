// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program under long seeded streams of random user actions, with the shared state's invariants
// checked after every action. A failure is replayed on fresh windows and shrunk before it is reported.
#include "Fixture.h"
#include "RandomActions.h"

#include "dialogs/about/Form7.h"
#include "platform/TrayIcon.h"
#include "shell/Tray.h"
#include "widgets/Controls.h"
#include "widgets/Process.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace random_actions;

namespace {

// Length of one seed's stream. The whole stream is generated before the first action is played,
// and a failure near its end makes each replay about this long.
constexpr int kActionsPerSeed = 20000;
// Steps taken inside the modal windows one action opens before they are closed by force.
constexpr int kMaxModalSteps = 12;
// Actions replayed at most while shrinking one failure.
constexpr long kShrinkBudget = 300000;

QString modifierText(Qt::KeyboardModifiers m)
{
    // The order is fixed, so the same action reads the same in each replay; other modifiers are
    // left out.
    QStringList parts;
    if (m & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    if (m & Qt::ControlModifier)
        parts << QStringLiteral("Ctrl");
    if (m & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    return parts.join(u'+');
}

QString buttonText(Qt::MouseButtons b)
{
    QStringList parts;
    if (b & Qt::LeftButton)
        parts << QStringLiteral("left");
    if (b & Qt::RightButton)
        parts << QStringLiteral("right");
    if (b & Qt::MiddleButton)
        parts << QStringLiteral("middle");
    return parts.join(u'+');
}

QString quoted(const QString &text)
{
    // Cut before the control characters are replaced, so the number is the length of the original
    // text: 30 characters show as the first 12 and "…(30 chars)", while 24 are still shown whole.
    QString shown = text.size() > 24 ? text.left(12) + QStringLiteral("…(%1 chars)").arg(text.size()) : text;
    shown.replace(u'\b', QStringLiteral("⌫"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"));
    return u'\'' + shown + u'\'';
}

// The value-text form "0.0##": ^-?[0-9]+\.[0-9]{1,3}$, checked by hand since it runs for every mark after
// every action.
bool isValueText(const QString &t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    if (i < n && t[i] == u'-')
        ++i;
    // Traced for "-12.5": the sign moves i to 1, the digits move it to 3, the point is there, and
    // one digit follows up to the end, so it passes. A lone "-" stops here with no digit read.
    const qsizetype intStart = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    // The end is tested before t[i] is read, so "12" is turned down without looking past the
    // string.
    if (i == intStart || i == n || t[i] != u'.')
        return false;
    const qsizetype fracStart = ++i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    // Reaching the end rules out trailing characters; the digit count turns down "5." (none) and
    // "1.2345" (four).
    return i == n && i - fracStart >= 1 && i - fracStart <= 3;
}

// Empty when every invariant holds, else the first one broken, named before the colon.
QString checkInvariants(Run &run)
{
    const Module1 &s = run.state();
    Form3 &ruler = run.ruler();
    Form2 &dialog = run.dialog();
    const int count = s.marks.MetkaCount();
    if (count < 0 || count > MarkStore::kMaxMarks)
        return QStringLiteral("count: MetkaCount is %1").arg(count);
    if (s.marks.fPlacing() && count < 1)
        return QStringLiteral("count: a pending mark with MetkaCount %1").arg(count);
    const int fixed = count - (s.marks.fPlacing() ? 1 : 0);
    if (rowCount(List1(&dialog)) != fixed)
        return QStringLiteral("list: %1 rows for %2 fixed marks (MetkaCount %3, placing %4)")
            .arg(rowCount(List1(&dialog)))
            .arg(fixed)
            .arg(count)
            .arg(s.marks.fPlacing());
    // Only the mark open in the editor may hold what was typed, until the editor closes.
    const bool editing = run.editor().isVisible();
    const auto edited = [&](int k) { return editing && k == s.marks.CurMetka(); };
    if (s.marks.CurMetka() < 0 || s.marks.CurMetka() > count)
        return QStringLiteral("current: CurMetka %1 with MetkaCount %2").arg(s.marks.CurMetka()).arg(count);

    const bool hor = run.commands().MnuFileHor->isChecked();
    const bool ver = run.commands().MnuFileVer->isChecked();
    if (hor == ver || hor != s.fHorizontal || Option2(&dialog, 0)->isChecked() != s.fHorizontal ||
        Option2(&dialog, 1)->isChecked() == s.fHorizontal)
        return QStringLiteral("orientation: fHorizontal %1, menu %2/%3, options %4/%5")
            .arg(s.fHorizontal)
            .arg(hor)
            .arg(ver)
            .arg(Option2(&dialog, 0)->isChecked())
            .arg(Option2(&dialog, 1)->isChecked());

    const platform::TwipGeometry &g = ruler.twips();
    for (float v :
         {g.left(), g.top(), g.width(), g.height(), s.UnitsPerTwipX, s.UnitsPerTwipY, s.TickStep[0], s.TickStep[1]}) {
        if (!std::isfinite(v))
            return QStringLiteral("finite: geometry %1,%2 %3x%4, factors %5/%6, steps %7/%8")
                .arg(g.left())
                .arg(g.top())
                .arg(g.width())
                .arg(g.height())
                .arg(s.UnitsPerTwipX)
                .arg(s.UnitsPerTwipY)
                .arg(s.TickStep[0])
                .arg(s.TickStep[1]);
    }
    for (int i = 1; i <= count; ++i) {
        if (!std::isfinite(s.marks.MetkaPos(i)))
            return QStringLiteral("finite: MetkaPos(%1) is %2").arg(i).arg(s.marks.MetkaPos(i));
    }
    if (!ruler.isMinimized()) {
        const float minWidth = s.fHorizontal ? 5670.0f : 1134.0f;
        const float minHeight = s.fHorizontal ? 1134.0f : 5670.0f;
        if (g.width() < minWidth || g.height() < minHeight)
            return QStringLiteral("size: %1 x %2 twips, %3 ruler")
                .arg(g.width())
                .arg(g.height())
                .arg(s.fHorizontal ? "horizontal" : "vertical");
    }
    if (s.ScalePercent < 1 || s.ScalePercent > 999)
        return QStringLiteral("zoom: ScalePercent %1").arg(s.ScalePercent);

    // A pending mark that has not yet followed the pointer holds whatever its slot held.
    for (int k = 1; k <= count; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const bool pending = s.marks.fPlacing() && k == count;
        if (edited(k) || (pending && s.marks.MetkaText(slot).isEmpty()))
            continue;
        if (!isValueText(s.marks.MetkaText(slot)))
            return QStringLiteral("text: mark %1 reads %2").arg(k).arg(quoted(s.marks.MetkaText(slot)));
    }

    if (ruler.rulerShown() == ruler.isHidden())
        return QStringLiteral("visibility: fVisible %1 for a %2 ruler")
            .arg(ruler.rulerShown())
            .arg(ruler.isHidden() ? "hidden" : "shown");
    if (ruler.isHidden() && !TrayCanHide(run.session.tray()))
        return QStringLiteral("visibility: the ruler is hidden and there is no notification icon to bring it back");
    return {};
}

// Plays actions on one set of windows. Every action runs with a zero-timer armed, which finds the modal
// window or menu the action opened (a nested event loop is the only place the timer can fire), checks the
// invariants there, takes one random step inside it and arms itself again; so nothing can hang.
class Driver {
public:
    explicit Driver(Run &run) : m_run(run)
    {
        // Single shot, so that one timeout is one step and modalStep() decides whether another
        // follows by arming the timer again.
        m_guard.setSingleShot(true);
        m_guard.setInterval(0);
        // The timer is a member and also the connection's context, so the captured this cannot be
        // called after the driver is gone.
        QObject::connect(&m_guard, &QTimer::timeout, &m_guard, [this] { modalStep(); });
    }

    // Runs one action and says what was done.
    QString perform(const Action &a)
    {
        // The choices made inside modal windows come from a seed the action carries, not from a
        // generator running through the stream. Dropping other actions in shrink() therefore
        // leaves this action's random numbers as they were.
        m_inner.seed(a.inner);
        m_steps = 0;
        m_idle = 0;
        m_notes.clear();
        m_guard.start();
        QString what = act(a);
        // Stopped before processEvents() below, which would otherwise fire it and run modalStep()
        // with no loop to look after.
        m_guard.stop();
        // Every modal loop the action ran has ended, so a modal window still up was shown without one and
        // would take the input of every later action.
        if (QWidget *left = QApplication::activeModalWidget())
            shut(left, QStringLiteral("modal: %1 left open after the action"));
        // What the window system reports back (moves, resizes, activation) arrives between two user actions.
        QCoreApplication::processEvents();
        // Notes collect what happened on the way, such as buttons released or steps in a menu, and
        // are put in brackets after the action's own description.
        if (!m_notes.isEmpty())
            what += QStringLiteral(" [") + m_notes.join(QStringLiteral("; ")) + u']';
        return what;
    }

    // The first invariant found broken while a modal window was up.
    QString failure;

private:
    Form3 &ruler() { return m_run.ruler(); }
    Form2 &dialog() { return m_run.dialog(); }
    void note(const QString &text) { m_notes << text; }

    static QString nameOf(const QObject *o) { return o ? o->objectName() : QStringLiteral("nothing"); }

    // ---- pointer ----

    void send(QWidget *to, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        // The receiver gets its own coordinates, worked out from the global point at the moment of
        // sending, so they stay right if the window moved between two events.
        const QPointF local = to->mapFromGlobal(QPointF(global));
        QMouseEvent event(type, local, QPointF(global), button, buttons, modifiers);
        // A clock of the driver's own, 50 further on for each event: timestamps keep rising and do
        // not depend on how fast the machine runs, so a replay sends the same ones.
        m_clock += 50;
        event.setTimestamp(m_clock);
        // As the window system delivers it: the focus follows the press, and the boxes' format check runs.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(to, &event);
    }

    // A press and release at a point of widget, as a click of the user's.
    void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier,
               QPoint at = QPoint(-1, -1), bool twice = false)
    {
        // Comes first, because a button still held on the ruler would make this press part of that
        // drag.
        releaseHeld();
        activate(w->window());
        // (-1, -1) is the mark for "no point given" and means the centre.
        if (at == QPoint(-1, -1))
            at = w->rect().center();
        const QPoint global = w->mapToGlobal(at);
        // A handler may delete the widget while it deals with the press; the QPointer then turns
        // null and the rest of the click is dropped.
        const QPointer<QWidget> guard(w);
        send(w, QEvent::MouseButtonPress, global, button, button, m);
        if (guard)
            send(w, QEvent::MouseButtonRelease, global, button, Qt::NoButton, m);
        // With the pair above this makes the sequence Qt widgets get for a double click: press,
        // release, double-click, release.
        if (twice && guard)
            send(w, QEvent::MouseButtonDblClick, global, button, button, m);
        if (twice && guard)
            send(w, QEvent::MouseButtonRelease, global, button, Qt::NoButton, m);
    }

    // The user lets go of the buttons before reaching for anything outside the ruler.
    void releaseHeld()
    {
        if (m_held == Qt::NoButton)
            return;
        note(QStringLiteral("released ") + buttonText(m_held));
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (!(m_held & b))
                continue;
            // Taken out before the event is sent, since a release reports the buttons still down:
            // with left and right held, the left release carries right, and the right release
            // carries none.
            m_held &= ~b;
            // If the widget is hidden or gone, perhaps through the release just sent, the
            // remaining buttons are let go without an event.
            if (m_grab && m_grab->isVisible())
                send(m_grab, QEvent::MouseButtonRelease, m_lastGlobal, b, m_held, Qt::NoModifier);
        }
        m_grab = nullptr;
    }

    void activate(QWidget *window)
    {
        // Asked for just when it changes something, so that clicking within the active window
        // sends no extra activation.
        if (window->isVisible() && QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
    }

    QPoint pointOnRuler(const Action &a)
    {
        Form3 &r = ruler();
        const Module1 &s = m_run.state();
        const QRect face = r.rect();
        QRect area = face;
        switch (a.area) {
        case Area::Face:
            break;
        case Area::Grip:
            area = s.fHorizontal ? Image1(&r)->geometry() : Image2(&r)->geometry();
            break;
        case Area::Readout:
            area = Label11(&r)->geometry();
            break;
        case Area::NearMark:
            // With no marks this falls through to the whole face, so the action still has a point
            // to use.
            if (const int marks = s.marks.MetkaCount(); marks > 0) {
                // Taken as unsigned so that the remainder cannot be negative: index 6 with four
                // marks gives 6 % 4 = 2, which is mark 3.
                const int k = 1 + static_cast<int>(static_cast<unsigned>(a.index) % static_cast<unsigned>(marks));
                const Form3::MarkLine line = r.Line1(k);
                // A mark may lie anywhere, far beyond the window, once the editor has moved it.
                const double along = std::clamp(s.fHorizontal ? line.X1 / tppX() : line.Y1 / tppY(), -1e6f, 1e6f);
                // The clamp above keeps the value within what an int can hold; converting a larger
                // floating-point number to int is undefined. The offset then puts the pointer a
                // few pixels to either side of the line.
                const int at = static_cast<int>(std::floor(along)) + a.offset;
                const int across = static_cast<int>(std::floor(a.fy * (s.fHorizontal ? face.height() : face.width())));
                return s.fHorizontal ? QPoint(at, across) : QPoint(across, at);
            }
            break;
        }
        // fx and fy are shares of the area's size: an area starting at 10 and 40 wide with fx 0.25
        // gives 10 + 10 = 20.
        return {area.x() + static_cast<int>(std::floor(a.fx * area.width())),
                area.y() + static_cast<int>(std::floor(a.fy * area.height()))};
    }

    QString pointer(const Action &a)
    {
        static const char *const names[] = {"move", "press", "release", "double-click"};
        // Relies on Kind listing Move, Press, Release and DoubleClick in this order, one after
        // another.
        const char *name = names[static_cast<int>(a.kind) - static_cast<int>(Kind::Move)];
        Form3 &r = ruler();
        // Checked before the ruler's own visibility, so that a press left over from a closed
        // window does not catch later events.
        if (m_grab && !m_grab->isVisible()) {
            // The window went away under the held buttons: the grab ends without a release.
            m_grab = nullptr;
            m_held = Qt::NoButton;
        }
        if (r.isHidden() || r.isMinimized())
            return QStringLiteral("%1 (the ruler is not shown)").arg(QLatin1String(name));
        const QPoint p = pointOnRuler(a);
        const QPoint global = r.mapToGlobal(p);
        // Positions are logged in twips, the unit of the ruler's geometry, while the events
        // themselves use pixels.
        QString what = QStringLiteral("%1(%2,%3").arg(QLatin1String(name)).arg(p.x() * tppX()).arg(p.y() * tppY());
        if (a.kind != Kind::Move)
            what += u',' + buttonText(a.button);
        const Qt::KeyboardModifiers modifiers = a.modifiers;
        if (modifiers)
            what += u',' + modifierText(modifiers);
        what += u')';
        // While a button is down, events go to the widget that took the press, wherever the
        // pointer is, as with Qt's mouse grab. Otherwise the child under the point gets them, or
        // the ruler where there is no child.
        QWidget *to = m_grab;
        if (!to && r.rect().contains(p)) {
            to = r.childAt(p);
            if (!to)
                to = &r;
        }
        if (!to)
            return what + QStringLiteral(" outside the ruler");
        if (to != &r)
            what += QStringLiteral(" on ") + to->objectName();
        // Kept for releaseHeld(), which lets go of the buttons at the pointer's last position.
        m_lastGlobal = global;
        const QPointer<QWidget> target(to);
        switch (a.kind) {
        case Kind::Move:
            send(to, QEvent::MouseMove, global, Qt::NoButton, m_held, modifiers);
            break;
        case Kind::Press:
            // The first button down picks the grab; further buttons pressed during a drag leave it
            // where it is.
            if (m_held == Qt::NoButton) {
                activate(&r);
                m_grab = to;
            }
            // Added before sending, because a press reports its own button among those held.
            m_held |= a.button;
            send(to, QEvent::MouseButtonPress, global, a.button, m_held, modifiers);
            break;
        case Kind::Release: {
            Qt::MouseButton b = a.button;
            // The stream is random, so a release may name a button that is not down. With none
            // held it becomes a full click; with others held, one of those is released instead.
            if (!(m_held & b)) {
                if (m_held == Qt::NoButton) {
                    what += QStringLiteral(" (none held: a click)");
                    activate(&r);
                    send(to, QEvent::MouseButtonPress, global, b, b, modifiers);
                    if (target)
                        send(to, QEvent::MouseButtonRelease, global, b, Qt::NoButton, modifiers);
                    break;
                }
                // Left goes before right and right before middle: asked to release left while
                // right and middle are held, it releases right.
                b = m_held & Qt::LeftButton    ? Qt::LeftButton
                    : m_held & Qt::RightButton ? Qt::RightButton
                                               : Qt::MiddleButton;
                what += QStringLiteral(" (releases %1)").arg(buttonText(b));
            }
            // m_held and m_grab are brought up to date before the event goes out. Its handler may
            // open a modal window, and a click in there calls releaseHeld(), which would release
            // the same button a second time.
            m_held &= ~b;
            if (m_held == Qt::NoButton)
                m_grab = nullptr;
            send(to, QEvent::MouseButtonRelease, global, b, m_held, modifiers);
            break;
        }
        case Kind::DoubleClick: {
            if (m_held == Qt::NoButton)
                activate(&r);
            // Buttons already held stay down throughout: the presses report them together with the
            // new one, and m_held itself is not changed.
            const Qt::MouseButtons down = m_held | a.button;
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
                // The first click may close or delete the target, which ends the sequence.
                if (!target)
                    break;
                const bool press = t != QEvent::MouseButtonRelease;
                send(to, t, global, a.button, press ? down : m_held, modifiers);
            }
            break;
        }
        default:
            break;
        }
        return what;
    }

    // ---- keys to the ruler ----

    bool rulerTakesKeys() { return !ruler().isHidden() && !ruler().isMinimized(); }

    QString rulerKey(const Action &a)
    {
        Form3 &r = ruler();
        QString what;
        // The description is built before anything is sent, so a key that cannot be delivered
        // still appears in the log with its reason.
        switch (a.kind) {
        case Kind::ShiftDown:
            what = QStringLiteral("shift-down");
            break;
        case Kind::ShiftRepeat:
            what = QStringLiteral("shift-repeat");
            break;
        case Kind::ShiftUp:
            what = QStringLiteral("shift-up");
            break;
        case Kind::Arrow: {
            static const char *const arrows[] = {"left", "right", "up", "down"};
            // The names here and the keys in the second switch are indexed by the same number and
            // must keep the same order.
            what = QStringLiteral("key %1").arg(QLatin1String(arrows[a.index]));
            break;
        }
        case Kind::Enter:
            what = QStringLiteral("key enter");
            break;
        default:
            // The index counts from a: 0 is a, 2 is c. The second switch works out the key in the
            // same way.
            what = QStringLiteral("key %1").arg(QChar(u'a' + a.index));
            break;
        }
        if (a.modifiers)
            what += u',' + modifierText(a.modifiers);
        if (!rulerTakesKeys())
            return what + QStringLiteral(" (the ruler is not shown)");
        activate(&r);
        switch (a.kind) {
        case Kind::ShiftDown:
            QTest::keyPress(&r, Qt::Key_Shift, Qt::ShiftModifier);
            break;
        case Kind::ShiftRepeat: {
            // The last argument marks the press as an auto-repeat, which tells a Shift held down
            // from one pressed again; it is flagged spontaneous so that it looks like a key from
            // the window system.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
            QSpontaneKeyEvent::setSpontaneous(&repeat);
            QApplication::instance()->notify(&r, &repeat);
            break;
        }
        case Kind::ShiftUp:
            // No modifier is given, since Shift is no longer down once its release is reported.
            QTest::keyRelease(&r, Qt::Key_Shift, Qt::NoModifier);
            break;
        case Kind::Arrow: {
            static constexpr Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            QTest::keyClick(&r, keys[a.index], a.modifiers);
            break;
        }
        case Kind::Enter:
            QTest::keyClick(&r, Qt::Key_Return, a.modifiers);
            break;
        default:
            QTest::keyClick(&r, static_cast<char>('a' + a.index));
            break;
        }
        return what;
    }

    // ---- the parameters dialog ----

    // The dialog is reached from the ruler; while both are hidden nothing the user can do reaches it.
    bool openDialog()
    {
        if (dialog().isVisible())
            return true;
        if (!rulerTakesKeys())
            return false;
        // Noted because one logged action then did two things, which matters to someone repeating
        // the steps by hand.
        note(QStringLiteral("opened the parameters"));
        m_run.commands().windows.MnuFilePar_Click();
        return true;
    }

    QLineEdit *box(int index)
    {
        // Indexes 0 to 3 are the Text1 boxes and a higher one is Text2; boxName() must divide them
        // the same way.
        return index < 4 ? Text1(&dialog(), static_cast<std::size_t>(index)) : Text2(&dialog());
    }
    static QString boxName(int index)
    {
        return index < 4 ? QStringLiteral("Text1[%1]").arg(index) : QStringLiteral("Text2");
    }

    QPoint rowPoint(int index)
    {
        QListView *list = List1(&dialog());
        // For no row, or an empty list, the point is two pixels above the bottom edge, which lies
        // below the last row as long as the rows do not fill the list.
        if (index < 0 || rowCount(list) == 0)
            return {list->viewport()->width() / 2, list->viewport()->height() - 2};
        const QModelIndex item = list->model()->index(index % rowCount(list), 0);
        // Must come before visualRect(), which answers in viewport coordinates for the present
        // scroll position; a row out of view would give a point outside the viewport.
        list->scrollTo(item);
        return list->visualRect(item).center();
    }

    QString dialogAction(const Action &a)
    {
        Form2 &d = dialog();
        const QString how = a.byMouse ? QStringLiteral("mouse ") : QStringLiteral("click ");
        QString what;
        switch (a.kind) {
        case Kind::UnitOption:
            what = how + QStringLiteral("Option1[%1]").arg(a.index);
            break;
        case Kind::StyleOption:
            what = how + QStringLiteral("Option2[%1]").arg(a.index);
            break;
        case Kind::Type:
            what = QStringLiteral("type %1 %2").arg(boxName(a.index), quoted(a.text));
            break;
        case Kind::Paste:
            what = QStringLiteral("paste %1 %2").arg(boxName(a.index), quoted(a.text));
            break;
        case Kind::Apply:
            what = how + QStringLiteral("Apply");
            break;
        case Kind::Ok:
            what = how + QStringLiteral("OK");
            break;
        case Kind::DialogKey: {
            static const char *const keys[] = {"escape", "enter", "tab", "shift-tab"};
            what = QStringLiteral("dialog key %1").arg(QLatin1String(keys[a.index]));
            break;
        }
        case Kind::ListSelect:
            what = QStringLiteral("%1list row %2").arg(how).arg(a.index);
            break;
        case Kind::ListKey: {
            static const char *const keys[] = {"insert", "delete", "up", "down"};
            what = QStringLiteral("list key %1").arg(QLatin1String(keys[a.index]));
            break;
        }
        case Kind::ListRightClick:
            what = QStringLiteral("right-click list row %1").arg(a.index);
            break;
        default:
            what = QStringLiteral("double-click list row %1").arg(a.index);
            break;
        }
        if (a.modifiers)
            what += u',' + modifierText(a.modifiers);
        if (!openDialog())
            return what + QStringLiteral(" (the dialog cannot be reached)");
        QListView *list = List1(&d);
        switch (a.kind) {
        case Kind::UnitOption:
        case Kind::StyleOption: {
            QRadioButton *option = a.kind == Kind::UnitOption ? Option1(&d, static_cast<std::size_t>(a.index))
                                                              : Option2(&d, static_cast<std::size_t>(a.index));
            a.byMouse ? click(option) : option->click();
            break;
        }
        case Kind::Type: {
            QLineEdit *b = box(a.index);
            if (a.byMouse && b->isEnabled())
                click(b);
            // The keys reach whatever has the focus: a malformed box keeps it when the click tried to move it.
            QWidget *to = d.focusWidget() ? d.focusWidget() : b;
            if (!to->isEnabled())
                return what + QStringLiteral(" (disabled)");
            if (to != b)
                note(QStringLiteral("keys went to ") + to->objectName());
            activate(&d);
            QTest::keyClicks(to, a.text);
            break;
        }
        case Kind::Paste: {
            QLineEdit *b = box(a.index);
            if (!b->isEnabled())
                return what + QStringLiteral(" (disabled)");
            if (a.byMouse)
                click(b);
            b->setText(a.text);
            break;
        }
        case Kind::Apply:
        case Kind::Ok: {
            QPushButton *button = a.kind == Kind::Apply ? Command2(&d) : Command1(&d);
            a.byMouse ? click(button) : button->click();
            break;
        }
        case Kind::DialogKey: {
            static constexpr Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab};
            activate(&d);
            QWidget *to = d.focusWidget() ? d.focusWidget() : &d;
            QTest::keyClick(to, keys[a.index], a.index == 3 ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case Kind::ListSelect:
            if (a.byMouse) {
                click(list->viewport(), Qt::LeftButton, a.modifiers, rowPoint(a.index));
            } else {
                d.selectMark(a.index < 0 || rowCount(list) == 0 ? 0 : a.index % rowCount(list) + 1);
            }
            break;
        case Kind::ListKey: {
            static constexpr Qt::Key keys[] = {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down};
            activate(&d);
            QTest::keyClick(list, keys[a.index]);
            break;
        }
        case Kind::ListRightClick:
            click(list->viewport(), Qt::RightButton, a.modifiers, rowPoint(a.index));
            break;
        default:
            click(list->viewport(), Qt::LeftButton, a.modifiers, rowPoint(a.index), true);
            break;
        }
        return what;
    }

    // ---- commands ----

    QString command(const Action &a)
    {
        Form2 &d = dialog();
        Form3 &r = ruler();
        switch (a.kind) {
        case Kind::EditMark:
            // Returns after the editor has closed if the handler runs it modally, so the number
            // below is CurMetka as the edit left it.
            m_run.commands().marks.MnuMetkaEdit_Click();
            return QStringLiteral("edit mark %1").arg(m_run.state().marks.CurMetka());
        case Kind::Clear:
            // Clearing has three ways in, and the index picks one: 0 the dialog's button, 1 the
            // handler called directly, any other value the menu action.
            if (a.index == 0) {
                if (!openDialog())
                    return QStringLiteral("Command3 (the dialog cannot be reached)");
                a.byMouse ? click(Command3(&d)) : Command3(&d)->click();
                return QStringLiteral("%1Command3").arg(a.byMouse ? "mouse " : "click ");
            }
            if (a.index == 1) {
                m_run.commands().marks.MnuFileClear_Click();
                return QStringLiteral("MnuFileClear_Click");
            }
            m_run.commands().MnuFileClear->trigger();
            return QStringLiteral("trigger MnuFileClear");
        case Kind::Horizontal:
            m_run.commands().MnuFileHor->trigger();
            return QStringLiteral("trigger MnuFileHor");
        case Kind::Vertical:
            m_run.commands().MnuFileVer->trigger();
            return QStringLiteral("trigger MnuFileVer");
        case Kind::Hide:
            r.MeHide();
            return QStringLiteral("MeHide");
        case Kind::Show:
            r.MeShow();
            return QStringLiteral("MeShow");
        case Kind::TrayEvent:
            m_run.commands().TrayMessage(a.index);
            return QStringLiteral("tray %1").arg(a.index);
        case Kind::TrayAvailable: {
            const bool available = a.index != 0;
            // Set before the callback runs, so that whatever the callback asks the desktop already
            // gets the new answer.
            m_run.desktop.notificationArea = available;
            // As the platform reports a notification area starting or ending.
            if (m_run.session.tray() && m_run.session.tray()->onAvailabilityChanged)
                m_run.session.tray()->onAvailabilityChanged();
            return available ? QStringLiteral("notification area on") : QStringLiteral("notification area off");
        }
        case Kind::Minimise:
            if (r.isHidden() || r.isMinimized())
                return QStringLiteral("minimise (nothing to minimise)");
            // The buttons are let go while the ruler can still receive the releases; minimising
            // first would leave a drag open.
            releaseHeld();
            // Adds the minimised bit and keeps the rest of the window state; showNormal() in
            // Restore clears it.
            r.setWindowState(r.windowState() | Qt::WindowMinimized);
            return QStringLiteral("minimise");
        case Kind::Restore:
            if (r.isHidden() || !r.isMinimized())
                return QStringLiteral("restore (nothing to restore)");
            r.showNormal();
            return QStringLiteral("restore");
        case Kind::About:
            m_run.commands().program.MnufileAbout_Click();
            return QStringLiteral("About");
        case Kind::NewRuler:
            m_run.commands().program.MnuFileNew_Click();
            return QStringLiteral("new ruler");
        default:
            return QStringLiteral("?");
        }
    }

    QString act(const Action &a)
    {
        switch (a.kind) {
        case Kind::Move:
        case Kind::Press:
        case Kind::Release:
        case Kind::DoubleClick:
            return pointer(a);
        case Kind::ShiftDown:
        case Kind::ShiftRepeat:
        case Kind::ShiftUp:
        case Kind::Arrow:
        case Kind::Enter:
        case Kind::Letter:
            return rulerKey(a);
        case Kind::UnitOption:
        case Kind::StyleOption:
        case Kind::Type:
        case Kind::Paste:
        case Kind::Apply:
        case Kind::Ok:
        case Kind::DialogKey:
        case Kind::ListSelect:
        case Kind::ListKey:
        case Kind::ListRightClick:
        case Kind::ListDoubleClick:
            return dialogAction(a);
        default:
            return command(a);
        }
    }

    // ---- inside modal windows ----

    void modalStep()
    {
        // Popups are looked for first, since a menu opened over a dialog takes the input and
        // activeModalWidget() does not report it.
        QWidget *top = QApplication::activePopupWidget();
        if (!top)
            top = QApplication::activeModalWidget();
        if (!top) {
            // The loop is on its way out; if it is not, give up on it rather than hang.
            if (++m_idle < 1000) {
                m_guard.start();
            } else if (failure.isEmpty()) {
                failure = QStringLiteral("hang: an event loop kept running with no modal window up");
                // exit() ends the event loops running in this thread, so act() can return and
                // perform() can go on. The timer is left unarmed here, and the message above is
                // what fails the run.
                QCoreApplication::exit(1);
            }
            return;
        }
        // The limit is for timeouts in a row: one window found starts the count of 1000 again.
        m_idle = 0;
        // The first broken invariant is kept, as later ones may be no more than its results.
        if (failure.isEmpty()) {
            const QString broken = checkInvariants(m_run);
            if (!broken.isEmpty())
                failure = broken + QStringLiteral(" (while ") + nameOf(top) + QStringLiteral(" was up)");
        }
        // Armed before the step, so that a window the step opens finds it waiting in its own loop.
        m_guard.start();
        if (++m_steps > kMaxModalSteps) {
            note(nameOf(top) + QStringLiteral(": closed by force"));
            const QPointer<QWidget> window(top);
            // Each kind of window is closed in its own way first: the editor through index 2, the
            // Cancel that inEditor() clicks, other dialogs as rejected, and menus by close().
            if (auto *editor = qobject_cast<Form4 *>(top))
                editor->Command1_Click(2);
            else if (auto *dlg = qobject_cast<QDialog *>(top))
                dlg->done(QDialog::Rejected);
            else
                top->close();
            // A window that outlives its own way of closing would bring the run back here for ever.
            if (window && window->isVisible())
                shut(window, QStringLiteral("modal: %1 stayed open when closed by force"));
            return;
        }
        if (auto *menu = qobject_cast<QMenu *>(top))
            inMenu(menu);
        else if (auto *box = qobject_cast<QMessageBox *>(top))
            inMessageBox(box);
        else if (auto *editor = qobject_cast<Form4 *>(top))
            inEditor(editor);
        else if (auto *about = qobject_cast<Form7 *>(top))
            inAbout(about);
        else
            m_steps = kMaxModalSteps; // unknown: closed by force on the next step
    }

    // Fails the run with the window named, and closes it past its own handlers, so that the run goes on to
    // report the seed and the action instead of waiting for the test's timeout.
    void shut(QWidget *window, const QString &message)
    {
        // Each message passed in has one %1, which takes the window's name.
        if (failure.isEmpty())
            failure = message.arg(nameOf(window));
        // The qualified call goes past an override of done() in the dialog's class, and still ends
        // the loop that exec() runs.
        if (auto *dlg = qobject_cast<QDialog *>(window))
            dlg->QDialog::done(QDialog::Rejected);
        else
            window->hide();
    }

    void inMenu(QMenu *menu)
    {
        QList<QAction *> items;
        for (QAction *item : menu->actions()) {
            // The exit commands end the program, which the run must outlive.
            if (!item->isSeparator() && item->isEnabled() && item != m_run.commands().MnuFileExit &&
                item != m_run.commands().MnuTrayExit)
                items << item;
        }
        // With nothing left to choose, Escape is the one step possible.
        if (items.isEmpty() || chance(m_inner, 25)) {
            note(menu->objectName() + QStringLiteral(": escape"));
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QAction *item = items[pick(m_inner, static_cast<int>(items.size()))];
        // Noted before the key is sent: the command may open another window, whose notes then
        // follow this one in the right order.
        note(menu->objectName() + QStringLiteral(": ") + item->objectName());
        // Return triggers the highlighted action, so the item is made active first, as the arrow
        // keys would do.
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    void inMessageBox(QMessageBox *box)
    {
        const int r = pick(m_inner, 3);
        note(QStringLiteral("message %1: %2")
                 .arg(quoted(box->text()), QLatin1String(r == 0   ? "enter"
                                                         : r == 1 ? "escape"
                                                                  : "OK")));
        // The number decides both the note and the step, so the two conditional chains must agree.
        if (r == 0)
            QTest::keyClick(box, Qt::Key_Return);
        else if (r == 1)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::Ok)->click();
    }

    void inEditor(Form4 *editor)
    {
        const int r = pick(m_inner, 100);
        // Typing and keys go to the control with the focus; the text box stands in when there is
        // none.
        QWidget *focus = editor->focusWidget() ? editor->focusWidget() : Text1(editor);
        // The bounds are running totals out of 100: 30 type, 12 paste, 15 click OK, 10 use the
        // mouse on OK, 10 Enter, 10 Escape and the last 13 Cancel. Changing one share means moving
        // the bounds after it.
        if (r < 30) {
            const QString text = typedText(m_inner);
            note(QStringLiteral("editor: type ") + quoted(text));
            activate(editor);
            QTest::keyClicks(focus, text);
        } else if (r < 42) {
            const QString text = pastedText(m_inner);
            note(QStringLiteral("editor: paste ") + quoted(text));
            // Goes to the text box even when another control has the focus, unlike the typing
            // above.
            Text1(editor)->setText(text);
        } else if (r < 57) {
            note(QStringLiteral("editor: click OK"));
            Command1(editor, 0)->click();
        } else if (r < 67) {
            note(QStringLiteral("editor: mouse OK"));
            click(Command1(editor, 0));
        } else if (r < 77) {
            note(QStringLiteral("editor: enter"));
            activate(editor);
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (r < 87) {
            note(QStringLiteral("editor: escape"));
            activate(editor);
            QTest::keyClick(focus, Qt::Key_Escape);
        } else {
            note(QStringLiteral("editor: mouse Cancel"));
            click(Command1(editor, 2));
        }
    }

    void inAbout(Form7 *about)
    {
        const int r = pick(m_inner, 3);
        note(QStringLiteral("About: ") + QLatin1String(r == 0 ? "OK" : r == 1 ? "escape" : "mouse OK"));
        if (r == 0)
            about->Command1->click();
        else if (r == 1)
            QTest::keyClick(about, Qt::Key_Escape);
        else
            click(about->Command1);
    }

    // Held by reference, so the Run must outlive the driver; play() declares it first for that
    // reason.
    Run &m_run;
    QTimer m_guard;
    std::mt19937 m_inner;
    // m_steps counts the steps inside windows during the present action, and m_idle the timeouts
    // in a row that found no window. perform() sets both back to zero.
    int m_steps = 0;
    int m_idle = 0;
    QStringList m_notes;
    // The buttons down as the ruler has been told. m_grab belongs with it: set by the first press
    // and cleared with the last release.
    Qt::MouseButtons m_held;
    QPointer<QWidget> m_grab; // the widget that took the first press of the held buttons
    QPoint m_lastGlobal;
    // Not reset between actions, so timestamps rise through a whole play.
    ulong m_clock = 0;
};

struct Outcome {
    // -1 both when nothing failed and when the windows were already wrong at the start; atStartUp
    // tells the two apart.
    int failedAt = -1; // index of the action after which an invariant broke
    bool atStartUp = false;
    QString message;
    // On a failure the last entry is the failing action, so there are failedAt + 1 of them.
    QStringList log; // what each action did
};

Outcome play(const std::vector<Action> &actions, rules::Orientation orientation)
{
    // The desktop starts no program: a new ruler would be a second process, outliving the test.
    FakeDesktop desktop;
    // Set before the windows are built, so that the program starts with a notification area to
    // use.
    desktop.notificationArea = true;
    Outcome out;
    Run run(desktop, orientation);
    // Declared after run, so it is destroyed first and its timer never sees windows that are gone.
    Driver driver(run);
    // A fault before the first action cannot be blamed on one, and there is nothing to shrink.
    out.message = checkInvariants(run);
    if (!out.message.isEmpty()) {
        out.atStartUp = true;
        return out;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        out.log << driver.perform(actions[i]);
        // What broke inside a modal window comes first, since it happened before the action ended
        // and the state may look right again by now.
        out.message = driver.failure.isEmpty() ? checkInvariants(run) : driver.failure;
        if (!out.message.isEmpty()) {
            out.failedAt = static_cast<int>(i);
            break;
        }
    }
    return out;
}

QString invariantName(const QString &message)
{
    // The part before the first colon: "zoom: ScalePercent 0" gives "zoom". Failures are matched
    // by this name because the numbers after it change as actions are removed.
    return message.section(u':', 0, 0);
}

// Removes chunks of actions, halving the chunk size, as long as the same invariant still breaks.
std::vector<Action> shrink(std::vector<Action> failing, const QString &name, rules::Orientation orientation)
{
    // Counted in actions, not plays: it allows about fifteen replays of a full 20000. It is tested
    // before a play starts, so the last play may run past it.
    long budget = kShrinkBudget;
    // Ten actions are tried in chunks of 5, 2 and 1; the next halving gives 0 and ends the loop. A
    // single action starts at 0 and is returned as it is.
    for (std::size_t chunk = failing.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t start = 0; start < failing.size() && budget > 0;) {
            // The candidate is the list without the chunk at start. The last chunk may be short:
            // with 10 actions, start 8 and chunk 5, the end is held to 10 and nothing follows.
            std::vector<Action> candidate(failing.begin(), failing.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             failing.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, failing.size())),
                             failing.end());
            const Outcome o = play(candidate, orientation);
            // A failed play costs the actions it ran, a clean one its full length.
            budget -= o.failedAt >= 0 ? o.failedAt + 1 : static_cast<long>(candidate.size());
            // When the same invariant breaks, the candidate is kept up to its failing action.
            // start stays put, because the actions after the removed chunk have moved up to it;
            // otherwise the chunk is needed and start steps over it.
            if (o.failedAt >= 0 && invariantName(o.message) == name)
                failing.assign(candidate.begin(), candidate.begin() + o.failedAt + 1);
            else
                start += chunk;
        }
    }
    return failing;
}

QString listing(const QStringList &log, int from, int to)
{
    QString text;
    // Both ends are held to the log: from may be negative, as when a failure at action 4 asks for
    // 12 lines and gets -7.
    for (int i = std::max(0, from); i <= to && i < log.size(); ++i)
        text += QStringLiteral("\n  #%1 %2").arg(i).arg(log[i]);
    return text;
}

} // namespace

// One test function, run once for each seed. It plays a generated stream, and on a failure plays
// the prefix again to see whether it repeats, shrinks it if so, and reports the actions.
class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stream_data();
    void stream();
};

void TestRandom::initTestCase()
{
    // The offscreen platform cannot raise windows; saying so thousands of times would drown the report.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    // A lambda that becomes a plain function pointer can capture nothing, which is why the earlier
    // handler is kept in a static variable. Other messages are passed on to it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        previous(type, context, message);
    });
}

void TestRandom::stream_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("orientation");
    // Seeds 1 ... 5 in every run; TESMAR_RANDOM_SEEDS=N runs seeds 1 ... N instead, for a longer look by hand.
    const uint seeds = qEnvironmentVariableIsSet("TESMAR_RANDOM_SEEDS")
                           ? std::max(1u, qEnvironmentVariable("TESMAR_RANDOM_SEEDS").toUInt())
                           : 5u;
    // Text that is not a number reads as 0 and is raised to 1, so there is at least one row.
    for (uint seed = 1; seed <= seeds; ++seed) {
        // Odd seeds start horizontal and even ones vertical, so the usual five give three of the
        // first and two of the second.
        const int orientation = seed % 2 ? int(rules::Orientation::Horizontal) : int(rules::Orientation::Vertical);
        QTest::addRow("seed %u", seed) << seed << orientation;
    }
}

void TestRandom::stream()
{
    QFETCH(uint, seed);
    QFETCH(int, orientation);
    const auto o = static_cast<rules::Orientation>(orientation);
    // The stream is drawn from the seed alone, before any window exists. It cannot depend on what
    // the windows do, so the same list can be replayed and cut.
    Generator generator(seed, kActionsPerSeed);
    std::vector<Action> actions;
    actions.reserve(kActionsPerSeed);
    for (int i = 0; i < kActionsPerSeed; ++i)
        actions.push_back(generator.next());

    const Outcome first = play(actions, o);
    QVERIFY2(!first.atStartUp, qPrintable(first.message));
    // No action failed, so the seed passes.
    if (first.failedAt < 0)
        return;

    // Invariants are checked after every action, so the failing action ends the shortest failing prefix.
    const std::vector<Action> prefix(actions.begin(), actions.begin() + first.failedAt + 1);
    QString report = QStringLiteral("seed %1: \"%2\" after action #%3; the shortest failing prefix has %4 actions, "
                                    "ending with:%5")
                         .arg(seed)
                         .arg(first.message)
                         .arg(first.failedAt)
                         .arg(prefix.size())
                         .arg(listing(first.log, first.failedAt - 11, first.failedAt));
    // The replay has new windows but the same actions, which separates a fault of the program's
    // state from one that hangs on timing or on something left behind.
    const Outcome again = play(prefix, o);
    // Both the position and the full message must match; shrinking a failure that does not repeat
    // would remove actions at random.
    if (again.failedAt != first.failedAt || again.message != first.message) {
        report += QStringLiteral("\nNot reproduced on fresh windows (got \"%1\" at #%2).")
                      .arg(again.message)
                      .arg(again.failedAt);
    } else {
        const std::vector<Action> small = shrink(prefix, invariantName(first.message), o);
        // shrink() hands back just the actions, so they are played once more for the message and
        // the log. The numbers in this listing count within the shrunk list, not the original
        // stream.
        const Outcome shown = play(small, o);
        report += QStringLiteral("\nShrunk to %1 actions, which give \"%2\":").arg(small.size()).arg(shown.message);
        // Up to 60 actions are listed in full, a longer list by its last 20.
        report += small.size() <= 60 ? listing(shown.log, 0, shown.failedAt)
                                     : listing(shown.log, shown.failedAt - 19, shown.failedAt);
    }
    QFAIL(qPrintable(report));
}

QTEST_MAIN(TestRandom)
#include "tst_random.moc"
