// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Places asked of sway, for a window through XWayland: sway centres a floating X11 window again at each of
// its configure requests, and moves it only by a command on its own socket.
#include "platform/X11Desktop.h"

#include <QWidget>
#include <QWindow>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Moves all `size` bytes at `data` through `transfer` (a read or a write of the socket, which may move fewer
// at a time); false when the socket fails or closes first.
template <typename Byte, typename Transfer> bool transferAll(Byte *data, std::size_t size, Transfer transfer)
{
    while (size > 0) {
        const ssize_t n = transfer(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const char *data, std::size_t size)
{
    return transferAll(data, size, [fd](const char *d, std::size_t n) { return ::write(fd, d, n); });
}

bool readAll(int fd, char *data, std::size_t size)
{
    return transferAll(data, size, [fd](char *d, std::size_t n) { return ::read(fd, d, n); });
}

// Runs one command on sway's socket (its message: "i3-ipc", the payload's length and type 0, a command, in
// the machine's byte order) and waits for the reply. False where the socket cannot be reached or sway did not
// carry the command out (a display that is not sway's own XWayland has no such window there).
bool runCommand(const QByteArray &socketPath, const QByteArray &command)
{
    sockaddr_un address{};
    if (socketPath.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A sway that stops answering holds the ruler for half a second at most, then the toolkit's own request
    // goes out.
    const timeval bound{0, 500000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(command.size()), 0};
    ok = ok && writeAll(fd, kMagic, sizeof kMagic) &&
         writeAll(fd, reinterpret_cast<const char *>(header), sizeof header) &&
         writeAll(fd, command.constData(), static_cast<std::size_t>(command.size()));
    // The reply says the command has run; its text is not needed.
    std::array<char, sizeof kMagic + sizeof header> reply{};
    ok = ok && readAll(fd, reply.data(), reply.size());
    if (ok) {
        std::uint32_t length = 0;
        std::memcpy(&length, reply.data() + sizeof kMagic, sizeof length);
        // The reply to one command is a line of JSON; anything longer is no reply of sway's.
        constexpr std::uint32_t kLongest = 64 * 1024;
        QByteArray text(static_cast<qsizetype>(std::min(length, kLongest)), '\0');
        ok = length <= kLongest && readAll(fd, text.data(), length) && text.contains("\"success\": true") &&
             !text.contains("false");
    }
    ::close(fd);
    return ok;
}

} // namespace

bool X11Desktop::askPlace(QWidget *window, QPoint pixels)
{
    if (m_swaySocket.isEmpty() || !window->isVisible() || !window->windowHandle())
        return false;
    // What the toolkit asked before (a resize) reaches sway first, and is not left to undo this place.
    syncWithDisplay();
    // In the layout's pixels, which are XWayland's root pixels; the client area, as sway draws no frame round
    // the ruler.
    const double ratio = window->windowHandle()->devicePixelRatio();
    const QByteArray command = QByteArrayLiteral("[id=") + QByteArray::number(window->winId()) +
                               QByteArrayLiteral("] move absolute position ") +
                               QByteArray::number(qRound(pixels.x() * ratio)) + QByteArrayLiteral(" px ") +
                               QByteArray::number(qRound(pixels.y() * ratio)) + QByteArrayLiteral(" px");
    return runCommand(m_swaySocket, command);
}

} // namespace platform
