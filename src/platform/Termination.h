// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's request that the program end (SIGTERM: a logout, a shutdown, kill), answered in the event loop.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace platform {

// While it lives, SIGTERM no longer ends the process at once: the signal's handler only writes a byte to a
// socket of the process's own, and `then` runs in the event loop when that socket turns readable, as any
// other event does. The action the signal had before comes back when the last of these goes.
class TerminationRequest final : public QObject {
    Q_OBJECT
public:
    TerminationRequest(std::function<void()> then, QObject *parent = nullptr);
    ~TerminationRequest() override;
    TerminationRequest(const TerminationRequest &) = delete;
    TerminationRequest &operator=(const TerminationRequest &) = delete;

private:
    std::function<void()> m_then;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
