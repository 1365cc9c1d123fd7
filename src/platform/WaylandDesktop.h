// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop of a Wayland session, where the compositor alone places windows and says nothing of where.
#pragma once

#include "platform/QtDesktop.h"

namespace platform {

// Qt's desktop, with the moves and resizes under the pointer handed to the compositor.
class WaylandDesktop final : public QtDesktop {
public:
    bool startSystemMove(QWidget *window) override;
    bool startSystemResize(QWidget *window, Qt::Edges edges) override;
    QString limits() const override;
};

} // namespace platform
