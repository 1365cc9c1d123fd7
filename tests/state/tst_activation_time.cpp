// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The time a request for the keyboard focus carries, and the launch time read from a startup id.
#include "platform/ActivationTime.h"

#include <QTest>

#include <optional>

using platform::ServerTime;
using Time = std::optional<ServerTime>;

Q_DECLARE_METATYPE(Time)

class TestActivationTime final : public QObject {
    Q_OBJECT
private slots:
    void activationTime_data();
    void activationTime();
    void launchTimeOf_data();
    void launchTimeOf();
};

void TestActivationTime::activationTime_data()
{
    QTest::addColumn<Time>("launch");
    QTest::addColumn<Time>("latestInput");
    QTest::addColumn<Time>("expected");
    QTest::newRow("the launch alone") << Time(1000) << Time() << Time(1000);
    QTest::newRow("input alone") << Time() << Time(2000) << Time(2000);
    QTest::newRow("input after the launch wins") << Time(1000) << Time(2000) << Time(2000);
    // The launch time comes before any input of the process it started; where it does not, the later counts.
    QTest::newRow("a launch after the input") << Time(3000) << Time(2000) << Time(3000);
    QTest::newRow("the same time") << Time(5000) << Time(5000) << Time(5000);
    QTest::newRow("neither: no request") << Time() << Time() << Time();
    // 0 is "now" to a window manager, which would then grant the request whatever the user did since.
    QTest::newRow("a launch at 0 is none") << Time(0) << Time() << Time();
    QTest::newRow("input at 0 is none") << Time(1000) << Time(0) << Time(1000);
    // The clock goes round after 2^32 ms: input just past the wrap is later than a launch just before it.
    QTest::newRow("input past the wrap") << Time(0xFFFFFF00u) << Time(0x100) << Time(0x100);
    QTest::newRow("a launch past the wrap") << Time(0x100) << Time(0xFFFFFF00u) << Time(0x100);
}

void TestActivationTime::activationTime()
{
    QFETCH(Time, launch);
    QFETCH(Time, latestInput);
    QFETCH(Time, expected);
    QCOMPARE(platform::activationTime(launch, latestInput), expected);
}

void TestActivationTime::launchTimeOf_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<Time>("expected");
    QTest::newRow("a launcher's id") << QByteArray("tesmar-12-1-host_TIME4242") << Time(4242);
    QTest::newRow("the last _TIME") << QByteArray("a_TIME5-b_TIME70") << Time(70);
    QTest::newRow("the largest time") << QByteArray("x_TIME4294967295") << Time(4294967295u);
    QTest::newRow("beyond 32 bits") << QByteArray("x_TIME4294967296") << Time();
    QTest::newRow("no _TIME") << QByteArray("tesmar-12-1-host") << Time();
    QTest::newRow("_TIME with no number") << QByteArray("x_TIME") << Time();
    QTest::newRow("not a number") << QByteArray("x_TIMEnow") << Time();
    QTest::newRow("more after the number") << QByteArray("x_TIME12-3") << Time();
    QTest::newRow("a sign") << QByteArray("x_TIME-12") << Time();
    QTest::newRow("time 0") << QByteArray("x_TIME0") << Time();
    QTest::newRow("no id") << QByteArray() << Time();
}

void TestActivationTime::launchTimeOf()
{
    QFETCH(QByteArray, id);
    QFETCH(Time, expected);
    QCOMPARE(platform::launchTimeOf(id), expected);
}

QTEST_APPLESS_MAIN(TestActivationTime)
#include "tst_activation_time.moc"
