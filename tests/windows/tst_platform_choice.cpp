// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which windowing platform the program asks Qt for, from the environment and the arguments.
#include "platform/Display.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {
// A variable's value for a row; null leaves it unset.
void setVariable(const char *name, const QByteArray &value)
{
    // isNull() rather than isEmpty(): QByteArray("") must reach the environment as a variable that
    // is set but empty, which the rows "DISPLAY empty" and "QT_QPA_PLATFORM empty" try.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
} // namespace

// Runs platform::choosePlatform() once for each row: the row's environment and arguments go in,
// then the return value and QT_QPA_PLATFORM are compared. The expected return value is worked out
// from the row, so a new row needs just the five columns.
class TestPlatformChoice final : public QObject {
    Q_OBJECT
private slots:
    void choosePlatform_data();
    void choosePlatform();
};

void TestPlatformChoice::choosePlatform_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM afterwards; null: unset

    // A default-constructed QByteArray is null, which setVariable() turns into qunsetenv().
    const QByteArray unset;
    const QByteArray x(":1");
    const QByteArray wayland("wayland-1");
    const QByteArray xcb("xcb");
    QTest::newRow("Wayland session with XWayland") << x << wayland << unset << QStringList() << xcb;
    QTest::newRow("X11 session") << x << unset << unset << QStringList() << xcb;
    QTest::newRow("Wayland alone") << unset << wayland << unset << QStringList() << unset;
    QTest::newRow("DISPLAY empty") << QByteArray("") << wayland << unset << QStringList() << unset;
    QTest::newRow("no display at all") << unset << unset << unset << QStringList() << unset;
    QTest::newRow("QT_QPA_PLATFORM=wayland")
        << x << wayland << QByteArray("wayland") << QStringList() << QByteArray("wayland");
    QTest::newRow("QT_QPA_PLATFORM list")
        << x << wayland << QByteArray("wayland;xcb") << QStringList() << QByteArray("wayland;xcb");
    // Qt takes an empty value for no value.
    QTest::newRow("QT_QPA_PLATFORM empty") << x << wayland << QByteArray("") << QStringList() << xcb;
    QTest::newRow("-platform wayland") << x << wayland << unset << QStringList{"-platform", "wayland"} << unset;
    QTest::newRow("--platform wayland") << x << wayland << unset << QStringList{"--platform", "wayland"} << unset;
    QTest::newRow("-platform after the orientation")
        << x << wayland << unset << QStringList{"FALSE", "-platform", "offscreen"} << unset;
    // Qt reads neither of these as a platform.
    QTest::newRow("-platform with nothing after it") << x << wayland << unset << QStringList{"-platform"} << xcb;
    QTest::newRow("-platform=wayland") << x << wayland << unset << QStringList{"-platform=wayland"} << xcb;
}

void TestPlatformChoice::choosePlatform()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, chosen);
    setVariable("DISPLAY", display);
    setVariable("WAYLAND_DISPLAY", waylandDisplay);
    // All three are written for each row, because the environment outlives a row and the call
    // under test may have changed QT_QPA_PLATFORM.
    setVariable("QT_QPA_PLATFORM", platform);
    std::vector<QByteArray> storage{QByteArray("tesmar")};
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    // The pointers lead into storage's byte arrays, which must stay alive and unchanged until the
    // call returns.
    std::vector<const char *> argv;
    for (const QByteArray &a : storage)
        argv.push_back(a.constData());
    // The closing null is not counted in argc, which comes from storage: "-platform wayland" gives
    // three arguments and four pointers.
    argv.push_back(nullptr);

    const bool set = platform::choosePlatform(static_cast<int>(storage.size()), argv.data());
    // True is expected just when the variable changes: "X11 session" goes from unset to xcb,
    // "Wayland alone" stays unset.
    QCOMPARE(set, chosen != platform);
    // QByteArray's == takes null and empty as equal, so whether the variable is set at all needs
    // its own check.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen.isNull() ? QByteArray() : chosen);
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platform_choice.moc"
