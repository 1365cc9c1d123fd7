#include "platform/WindowState.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class MinimiseRefusal final : public QObject {
public:
    explicit MinimiseRefusal(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isVisible() && window->isMinimized())
            showWindow(window);
        return false;
    }
};

} // namespace

void showWindow(QWidget *window, Forward forward)
{
    // Shown first, then restored: Qt maps the window again as soon as its minimised state is cleared,
    // and a window mapped that way, before its show event, would miss the hints that event sets (the
    // taskbar ones). Shown while still minimised it is mapped as an icon, which the window manager then
    // restores.
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (forward == Forward::Yes) {
        window->raise();
        window->activateWindow();
    }
}

void refuseMinimise(QWidget *window)
{
    new MinimiseRefusal(window);
}

} // namespace platform
