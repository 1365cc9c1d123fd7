// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionBus.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

QByteArray SessionBusCheck::unixSocketOf(const QByteArray &addresses)
{
    const QByteArray first = addresses.split(';').value(0).trimmed();
    if (!first.startsWith("unix:"))
        return {};
    for (const QByteArray &pair : first.mid(5).split(',')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = pair.left(eq);
        QByteArray value = QByteArray::fromPercentEncoding(pair.mid(eq + 1));
        if (value.isEmpty())
            continue;
        if (key == "path")
            return value;
        if (key == "abstract")
            return QByteArray(1, '\0') + value;
    }
    return {};
}

SessionBusCheck::SessionBusCheck()
{
    QByteArray path;
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        path = unixSocketOf(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    } else {
        // Where the variable is not set, libdbus looks for the user's bus here first.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime + "/bus")).exists())
            path = runtime + "/bus";
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) > sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + static_cast<std::size_t>(path.size()));
    // A local connection is made or refused at once; EAGAIN is a bus too busy even to take it.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 && errno != EAGAIN) {
        ::close(fd);
        return;
    }
    // The first line of the conversation: a zero byte, then authentication by the connection's own user id,
    // in hex digits of its decimal form. Any bus answers it with OK or REJECTED.
    const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    [[maybe_unused]] const ssize_t sent =
        ::send(fd, hello.constData(), static_cast<std::size_t>(hello.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    m_socket = fd;
    m_sent = std::chrono::steady_clock::now();
}

SessionBusCheck::~SessionBusCheck()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool SessionBusCheck::keepOffUnlessAnswered()
{
    if (m_socket < 0)
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_sent + kAnswerWithin -
                                                                            std::chrono::steady_clock::now());
    pollfd answer{m_socket, POLLIN, 0};
    // Interrupted by a signal, the wait is not taken again: the answer is looked for as it stands.
    ::poll(&answer, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    char reply[64];
    const ssize_t got = ::recv(m_socket, reply, sizeof reply, MSG_DONTWAIT);
    const bool silent = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN);
    ::close(m_socket);
    m_socket = -1;
    if (silent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    return silent;
}

} // namespace platform
