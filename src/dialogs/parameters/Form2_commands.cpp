// The commands behind the menus: new ruler, parameters, About, hide and show, exit.
#include "dialogs/parameters/Form2.h"

#include "app/Forms.h"
#include "platform/Process.h"
#include "ruler/Form3.h"

#include <QApplication>

void Form2::MnuFileNew_Click()
{
    const QString program = platform::ownExecutable();
    if (!platform::isRegularFile(program))
        return;
    // The new ruler comes up in the other orientation.
    platform::startDetached(program, {m_forms.state.fHorizontal ? QStringLiteral("FALSE") : QStringLiteral("TRUE")});
}

void Form2::MnufileAbout_Click() {}

void Form2::MnuMetkaEdit_Click() {}

void Form2::MnuTrayShow_Click() { m_forms.form3->MeShow(); }

void Form2::MnuTrayHide_Click() { m_forms.form3->MeHide(); }

void Form2::Exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    // The notification icon goes before any window; then the windows, the most recently loaded first.
    if (m_forms.trayDelete)
        m_forms.trayDelete();
    for (auto i = static_cast<std::ptrdiff_t>(m_forms.loaded.size()) - 1; i >= 0; --i) {
        QWidget *window = m_forms.loaded[static_cast<std::size_t>(i)];
        if (!window || window == this)
            continue;
        window->hide();
        if (window == m_forms.form3)
            m_forms.form3 = nullptr;
        delete window;
    }
    hide();
    QCoreApplication::exit(0);
}
