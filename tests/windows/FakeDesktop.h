// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop the window tests run on: the offscreen platform's, with the screens, the notification area and
// the programs started as the test has them.
#pragma once

#include "platform/QtDesktop.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class FakeDesktop final : public platform::QtDesktop {
public:
    // Screens in logical pixels, with the primary by its index, in place of the platform's; the primary's size
    // is then also screen()'s. An empty list gives the platform's back. Windows already shown hear of the change
    // when the platform's screens report one.
    void setScreens(const QList<QRect> &pixelRects, qsizetype primary = 0)
    {
        m_pixelRects = pixelRects;
        m_primary = primary;
    }
    // The primary's size and the twips per pixel in place of the platform's. Without screens set, the desktop
    // is then one screen of that size at 0,0.
    void setScreen(const platform::ScreenMetrics &metrics) { m_metrics = metrics; }

    // Whether a notification area is there: none, as on the offscreen platform, until the test says so.
    bool notificationArea = false;
    // Every program started, its path first, then its arguments; none is really started.
    QList<QStringList> started;
    // Whether the compositor carries a stretch the window hands it, as on Wayland; none does unless the test
    // says so, and nothing stretches then: the window system's resizes are the test's.
    bool compositorStretches = false;
    // Every window asked to be activated, in order (the platform is asked too).
    QList<QWidget *> activated;

    platform::ScreenMetrics screen() const override
    {
        if (m_metrics)
            return *m_metrics;
        platform::ScreenMetrics m = QtDesktop::screen();
        if (!m_pixelRects.empty()) {
            const platform::TwipRect primary = platform::screensOf(m_pixelRects, m_primary, m).primaryRect();
            m.widthTwips = primary.width;
            m.heightTwips = primary.height;
        }
        return m;
    }
    platform::Screens screens() const override
    {
        if (!m_pixelRects.empty() || m_metrics)
            return platform::screensOf(m_pixelRects, m_primary, screen());
        return QtDesktop::screens();
    }
    bool notificationAreaAvailable() const override { return notificationArea; }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        started.push_back(QStringList{program} + arguments);
        return true;
    }
    bool startSystemResize(QWidget *, Qt::Edges) override { return compositorStretches; }

    void activateWindow(QWidget *window) override
    {
        activated.push_back(window);
        QtDesktop::activateWindow(window);
    }

    // While set, afterFocusSettles() holds what it is given, as the X11 desktop does while the toolkit has yet
    // to hear where the focus went; settleFocus() runs it.
    bool focusSettling = false;
    void afterFocusSettles(QObject *context, std::function<void()> then) override
    {
        if (!focusSettling)
            return then();
        m_afterFocus.emplace_back(context, std::move(then));
    }
    void settleFocus()
    {
        focusSettling = false;
        for (auto &[context, then] : std::exchange(m_afterFocus, {}))
            if (context)
                then();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_afterFocus;
    QList<QRect> m_pixelRects;
    qsizetype m_primary = 0;
    std::optional<platform::ScreenMetrics> m_metrics;
};
