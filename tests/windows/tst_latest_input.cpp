// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which events count as the user's input to the program, by whose time a request for the focus is judged.
#include "platform/Activation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <optional>

using Time = std::optional<platform::ServerTime>;

Q_DECLARE_METATYPE(Time)

namespace {
// An event of the type given, stamped with `time`.
std::unique_ptr<QInputEvent> inputEvent(QEvent::Type type, ulong time)
{
    std::unique_ptr<QInputEvent> event;
    const QPointF at(5, 5);
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        event = std::make_unique<QKeyEvent>(type, Qt::Key_Right, Qt::NoModifier);
        break;
    case QEvent::Wheel:
        event = std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                              Qt::NoScrollPhase, false);
        break;
    case QEvent::MouseMove:
        event = std::make_unique<QMouseEvent>(type, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        break;
    default:
        event = std::make_unique<QMouseEvent>(type, at, at, Qt::LeftButton,
                                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                              Qt::NoModifier);
        break;
    }
    event->setTimestamp(time);
    return event;
}
} // namespace

class TestLatestInput final : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void latestArrivalAcrossTheWrap();
};

void TestLatestInput::counts_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<ulong>("stamp");
    QTest::addColumn<Time>("expected");
    QTest::newRow("button press") << QEvent::MouseButtonPress << 4242ul << Time(4242);
    QTest::newRow("button release") << QEvent::MouseButtonRelease << 4242ul << Time(4242);
    QTest::newRow("double click") << QEvent::MouseButtonDblClick << 4242ul << Time(4242);
    QTest::newRow("key press") << QEvent::KeyPress << 4242ul << Time(4242);
    QTest::newRow("key release") << QEvent::KeyRelease << 4242ul << Time(4242);
    QTest::newRow("wheel") << QEvent::Wheel << 4242ul << Time(4242);
    // The pointer passing over the ruler on its way elsewhere.
    QTest::newRow("pointer moving") << QEvent::MouseMove << 4242ul << Time();
    // An event made up by the program carries no time.
    QTest::newRow("no time") << QEvent::MouseButtonPress << 0ul << Time();
}

void TestLatestInput::counts()
{
    QFETCH(QEvent::Type, type);
    QFETCH(ulong, stamp);
    QFETCH(Time, expected);
    QObject owner;
    const platform::LatestInput input(&owner);
    QWidget window;
    QCOMPARE(input.time(), Time());
    const std::unique_ptr<QInputEvent> event = inputEvent(type, stamp);
    QCoreApplication::sendEvent(&window, event.get());
    QCOMPARE(input.time(), expected);
}

// The latest event is the user's latest input, though its number is smaller once the clock went round.
void TestLatestInput::latestArrivalAcrossTheWrap()
{
    QObject owner;
    const platform::LatestInput input(&owner);
    QWidget window;
    QCoreApplication::sendEvent(&window, inputEvent(QEvent::KeyPress, 0xFFFFFFF0ul).get());
    QCoreApplication::sendEvent(&window, inputEvent(QEvent::MouseButtonPress, 0x10ul).get());
    QCOMPARE(input.time(), Time(0x10));
    QCoreApplication::sendEvent(&window, inputEvent(QEvent::MouseMove, 0x20ul).get());
    QCOMPARE(input.time(), Time(0x10));
}

QTEST_MAIN(TestLatestInput)
#include "tst_latest_input.moc"
