// The commands behind the menus: new ruler, parameters, About, hide and show, exit.
#include "dialogs/parameters/Form2.h"

#include "app/Forms.h"
#include "dialogs/about/Form7.h"
#include "dialogs/mark_editor/Form4.h"
#include "platform/Process.h"
#include "platform/Screen.h"
#include "platform/TrayIcon.h"
#include "platform/TwipGeometry.h"
#include "resources/Texts.h"
#include "ruler/Form3.h"
#include "shell/Tray.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

void Form2::MnuFileNew_Click()
{
    const QString program = platform::ownExecutable();
    if (!platform::isRegularFile(program))
        return;
    // The new ruler comes up in the other orientation.
    platform::startDetached(program, {m_forms.state.fHorizontal ? QStringLiteral("FALSE") : QStringLiteral("TRUE")});
}

void Form2::MnufileAbout_Click()
{
    // Built afresh for every showing; listed among the loaded windows while it is open.
    Form7 box(platform::ownExecutable());
    platform::keepOffTaskbar(&box);
    m_forms.loaded.emplace_back(&box);
    box.exec();
    std::erase_if(m_forms.loaded, [](const QPointer<QWidget> &w) { return w.isNull(); });
    std::erase(m_forms.loaded, QPointer<QWidget>(&box));
}

// Places the editor beside mark m by the editor's outer size, clamped to the screen.
void Form2::placeEditor(int m)
{
    const Module1 &s = m_forms.state;
    Form3 *ruler = m_forms.form3;
    Form4 *editor = m_forms.form4;
    if (!ruler || !editor || !s.marks.contains(m))
        return;
    const Form3::MarkLine line = ruler->Line1(m);
    const platform::ScreenMetrics screen = platform::screen();
    const platform::TwipGeometry &R = ruler->twips();
    const float width = platform::outerWidthTwips(editor);
    const float height = platform::outerHeightTwips(editor);
    float left = 0;
    float top = 0;
    if (s.fHorizontal) {
        left = R.left() + line.X1;
        top = R.top() - height;
        if (top < 0)
            top = R.top() + R.height();
        if (left + width > screen.widthTwips)
            left = left - width;
        if (left + width > screen.widthTwips)
            left = screen.widthTwips - width;
        if (left < 0)
            left = 0;
    } else {
        left = R.left() + R.width();
        top = R.top() + line.Y1;
        if (left + width > screen.widthTwips)
            left = R.left() - width;
        if (top + height > screen.heightTwips)
            top = top - height;
        if (top + height > screen.heightTwips)
            top = screen.heightTwips - height;
        if (top < 0)
            top = 0;
    }
    platform::moveWindowTwips(editor, left, top);
}

void Form2::MnuMetkaEdit_Click()
{
    Module1 &s = m_forms.state;
    Form4 *editor = m_forms.form4;
    const int m = s.marks.CurMetka();
    if (!editor || !s.marks.contains(m))
        return;
    placeEditor(m);
    // Before its first showing the window manager's frame is not known yet; the editor places itself
    // again once it is.
    editor->placeBeside = [this, m] { placeEditor(m); };
    s.MetkaEditText = s.marks.MetkaText(m);
    editor->Text1->setText(s.MetkaEditText);
    editor->Text1->setSelection(0, static_cast<int>(editor->Text1->text().size()));
    editor->setWindowTitle(texts::markEditorCaptionPrefix() + QString::number(m));
    editor->exec();
    editor->placeBeside = nullptr;
}

void Form2::MnuTrayShow_Click()
{
    m_forms.form3->MeShow();
}

void Form2::MnuTrayHide_Click()
{
    m_forms.form3->MeHide();
}

void Form2::Exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    // The notification icon goes before any window; then the windows, the most recently loaded first.
    // A command may run from inside a window's own handler (a menu popped up on the ruler), so windows are
    // hidden now and destroyed once control is back in the event loop, in the same order.
    TrayDelete(m_forms);
    for (auto i = static_cast<std::ptrdiff_t>(m_forms.loaded.size()) - 1; i >= 0; --i) {
        QWidget *window = m_forms.loaded[static_cast<std::size_t>(i)];
        if (!window || window == this)
            continue;
        window->hide();
        window->deleteLater();
    }
    hide();
    QCoreApplication::exit(0);
}
