// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which session bus the program checks, and when it keeps Qt off it: a bus that takes the connection and
// says nothing, against one that answers and one that is not there.
#include "platform/SessionBus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A listening Unix socket at `path`; the connections wait in its queue until accepted.
struct Listener {
    int fd = -1;
    explicit Listener(const QByteArray &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~Listener()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
};

// Takes the waiting connection, reads its first line and answers as a bus does; returns what it read.
QByteArray answerOnce(int listener)
{
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 5000) != 1)
        return {};
    const int client = ::accept(listener, nullptr, nullptr);
    pollfd readable{client, POLLIN, 0};
    char line[128] = {};
    ssize_t got = 0;
    if (::poll(&readable, 1, 5000) == 1)
        got = ::read(client, line, sizeof line);
    const char ok[] = "OK 0123456789abcdef\r\n";
    [[maybe_unused]] const ssize_t sent = ::write(client, ok, sizeof ok - 1);
    ::close(client);
    return QByteArray(line, got > 0 ? static_cast<qsizetype>(got) : 0);
}
} // namespace

class TestSessionBus final : public QObject {
    Q_OBJECT
private slots:
    void unixSocketOf_data();
    void unixSocketOf();
    void keptOff_data();
    void keptOff();
};

void TestSessionBus::unixSocketOf_data()
{
    QTest::addColumn<QByteArray>("addresses");
    QTest::addColumn<QByteArray>("socket");
    QTest::newRow("a path with a guid") << QByteArray("unix:path=/run/user/1000/bus,guid=1a2b")
                                        << QByteArray("/run/user/1000/bus");
    QTest::newRow("the guid first") << QByteArray("unix:guid=1a2b,path=/tmp/b") << QByteArray("/tmp/b");
    QTest::newRow("an abstract name") << QByteArray("unix:abstract=/tmp/dbus-x,guid=9")
                                      << QByteArray("\0/tmp/dbus-x", 12);
    QTest::newRow("an escaped path") << QByteArray("unix:path=/tmp/a%20b%2cc") << QByteArray("/tmp/a b,c");
    QTest::newRow("the first of two") << QByteArray("unix:path=/a;unix:path=/b") << QByteArray("/a");
    // libdbus tries the addresses in order: with another kind first, the check leaves the bus to it.
    QTest::newRow("tcp first") << QByteArray("tcp:host=localhost,port=1;unix:path=/b") << QByteArray();
    QTest::newRow("a server's directory") << QByteArray("unix:tmpdir=/tmp") << QByteArray();
    QTest::newRow("an empty path") << QByteArray("unix:path=") << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void TestSessionBus::unixSocketOf()
{
    QFETCH(QByteArray, addresses);
    QFETCH(QByteArray, socket);
    QCOMPARE(platform::SessionBusCheck::unixSocketOf(addresses), socket);
}

void TestSessionBus::keptOff_data()
{
    QTest::addColumn<QString>("bus");
    QTest::addColumn<bool>("keptOff");
    QTest::newRow("takes the connection and never answers") << u"silent"_qs << true;
    QTest::newRow("answers") << u"answers"_qs << false;
    QTest::newRow("nobody at the socket") << u"none"_qs << false;
}

void TestSessionBus::keptOff()
{
    QFETCH(QString, bus);
    QFETCH(bool, keptOff);
    const QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"bus"_qs));
    std::optional<Listener> listener;
    if (bus != u"none"_qs)
        QVERIFY(listener.emplace(path).fd >= 0);
    const QByteArray address = "unix:path=" + path + ",guid=0";
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    platform::SessionBusCheck check;
    if (bus == u"answers"_qs)
        QVERIFY(answerOnce(listener->fd).startsWith(QByteArray("\0AUTH EXTERNAL ", 15)));
    QCOMPARE(check.keepOffUnlessAnswered(), keptOff);
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), keptOff ? QByteArray(platform::SessionBusCheck::kNoBus) : address);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_session_bus.moc"
