// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Termination.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The two ends of the socket pair, made once: the handler writes to the second, the event loop reads the
// first. Both are non-blocking, so that neither the handler nor the reading can ever wait.
int g_ends[2] = {-1, -1};
int g_watchers = 0;
struct sigaction g_before = {};

extern "C" void onTerminate(int)
{
    // Only what a signal handler may do: one write, errno kept. A full socket means a request is already
    // waiting to be read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_ends[1], &byte, 1);
    errno = saved;
}

bool makeEnds()
{
    if (g_ends[0] >= 0)
        return true;
    return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_ends) == 0;
}

} // namespace

TerminationRequest::TerminationRequest(std::function<void()> then, QObject *parent)
    : QObject(parent), m_then(std::move(then))
{
    if (!makeEnds()) {
        std::perror("tesmar: SIGTERM will end the program at once");
        return;
    }
    m_notifier = new QSocketNotifier(g_ends[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Every request waiting is one: the socket is emptied, and `then` runs once for them all.
        char bytes[64];
        bool asked = false;
        while (::read(g_ends[0], bytes, sizeof bytes) > 0)
            asked = true;
        if (asked)
            m_then();
    });
    if (g_watchers++ == 0) {
        struct sigaction action = {};
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &g_before);
    }
}

TerminationRequest::~TerminationRequest()
{
    if (m_notifier && --g_watchers == 0)
        ::sigaction(SIGTERM, &g_before, nullptr);
}

} // namespace platform
