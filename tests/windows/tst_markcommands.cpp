// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark commands on their own, against stand-ins for the ruler, the marks list and the editor: what each
// command asks of them and of the store, in which order, and where it places the editor.
#include "FakeDesktop.h"
#include "dialogs/mark_editor/MarkEditor.h"
#include "dialogs/parameters/MarksList.h"
#include "ruler/RulerMarks.h"
#include "shell/MarkCommands.h"
#include "state/Module1.h"

#include <QTest>

#include <functional>

namespace {

// Every request the commands make of a window and every change the store tells, one line each, with the
// store's number of marks at that moment: the order against the store is part of each command.
struct Log {
    explicit Log(Module1 &s) : state(s)
    {
        MarkStore &marks = s.marks;
        QObject::connect(&marks, &MarkStore::cleared, [this] { note(QStringLiteral("store: cleared")); });
        QObject::connect(&marks, &MarkStore::aboutToRemove,
                         [this](int i) { note(QStringLiteral("store: removing %1").arg(i)); });
        QObject::connect(&marks, &MarkStore::removed,
                         [this](int i) { note(QStringLiteral("store: removed %1").arg(i)); });
    }
    const Module1 &state;
    QStringList lines;
    void note(const QString &what) { lines << QStringLiteral("%1 (%2)").arg(what).arg(state.marks.MetkaCount()); }
};

// A ruler at `rect` whose mark m stands 1000 × m twips from its origin edge.
class StandInRuler final : public RulerMarks {
public:
    StandInRuler(Log &log, rules::TwipRect rect) : m_log(log), m_rect(rect) {}
    void hideReadout() override { m_log.note(QStringLiteral("ruler: hide readout")); }
    rules::TwipRect twipRect() const override { return m_rect; }
    float markOffset(int m) const override { return 1000.0f * static_cast<float>(m); }

private:
    Log &m_log;
    rules::TwipRect m_rect;
};

class StandInList final : public MarksList {
public:
    explicit StandInList(Log &log) : m_log(log) {}
    void editStarted(int index) override { m_log.note(QStringLiteral("list: hold %1").arg(index)); }

private:
    Log &m_log;
};

// An editor 2400 × 1000 twips outside. Its modal run places it again once, as a window manager's frame
// arriving at the first showing has it do.
class StandInEditor final : public MarkEditor {
public:
    explicit StandInEditor(Log &log) : m_log(log) {}
    QSizeF outerSizeTwips() const override { return {2400.0, 1000.0}; }
    void placeTwips(float left, float top) override
    {
        m_log.note(QStringLiteral("editor: at %1, %2").arg(left).arg(top));
    }
    void beginEdit(int m, const QString &text, std::function<void()> placeBeside) override
    {
        m_log.note(QStringLiteral("editor: mark %1 \"%2\"").arg(m).arg(text));
        m_placeBeside = std::move(placeBeside);
    }
    void runEdit() override
    {
        m_log.note(QStringLiteral("editor: run"));
        if (m_placeBeside)
            m_placeBeside();
    }

private:
    Log &m_log;
    std::function<void()> m_placeBeside;
};

enum class Command { Clear, Delete, Edit };

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(rules::TwipRect)

class TestMarkCommands : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
};

void TestMarkCommands::requests_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<rules::TwipRect>("ruler");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("expected");
    // The second screen below the first instead of beside it.
    QTest::addColumn<bool>("stacked");

    // Two screens of 1920 × 1080 px side by side (or stacked), 28800 × 16200 twips each.
    const rules::TwipRect horizontal{1500, 3000, 6000, 1134};
    const rules::TwipRect vertical{3000, 1500, 1134, 6000};

    // The store is cleared, and tells it, also when it was empty: the list and the ruler's lines follow it.
    QTest::newRow("clear, no marks") << Command::Clear << true << horizontal << 0 << 0
                                     << QStringList{"store: cleared (0)"} << false;
    QTest::newRow("clear, three marks") << Command::Clear << true << horizontal << 3 << 2
                                        << QStringList{"store: cleared (0)"} << false;
    // The readout hides while its mark is still there; then the store removes it.
    QTest::newRow("delete mark 2 of 3") << Command::Delete << true << horizontal << 3 << 2
                                        << QStringList{"ruler: hide readout (3)", "store: removing 2 (3)",
                                                       "store: removed 2 (2)"}
                                        << false;
    QTest::newRow("delete, no current mark")
        << Command::Delete << true << horizontal << 3 << 0 << QStringList{} << false;
    QTest::newRow("edit, no current mark") << Command::Edit << true << horizontal << 3 << 0 << QStringList{} << false;
    // Above the ruler at the mark: 1500 + 2 × 1000 = 3500, 3000 − 1000 = 2000; placed again at the same
    // place when the modal run changes the editor's frame.
    QTest::newRow("edit, horizontal") << Command::Edit << true << horizontal << 3 << 2
                                      << QStringList{"editor: at 3500, 2000 (3)", "list: hold 2 (3)",
                                                     "editor: mark 2 \"2\" (3)", "editor: run (3)",
                                                     "editor: at 3500, 2000 (3)"}
                                      << false;
    // Right of the ruler at the mark: 3000 + 1134 = 4134, 1500 + 2 × 1000 = 3500.
    QTest::newRow("edit, vertical") << Command::Edit << false << vertical << 3 << 2
                                    << QStringList{"editor: at 4134, 3500 (3)", "list: hold 2 (3)",
                                                   "editor: mark 2 \"2\" (3)", "editor: run (3)",
                                                   "editor: at 4134, 3500 (3)"}
                                    << false;
    // A ruler from the first screen onto the second, mark 3 at 26800 + 3 × 1000 = 29800 on the second: the
    // editor fits there at the mark (29800 + 2400 < 57600). On the first screen, where the ruler starts, it
    // would have gone back to 28800 − 2400 = 26400.
    QTest::newRow("edit, on the screen of the mark")
        << Command::Edit << true << rules::TwipRect{26800, 3000, 20000, 1134} << 3 << 3
        << QStringList{"editor: at 29800, 2000 (3)", "list: hold 3 (3)", "editor: mark 3 \"3\" (3)", "editor: run (3)",
                       "editor: at 29800, 2000 (3)"}
        << false;
    // Screens stacked, a vertical ruler from the upper onto the lower one, mark 3 at 10000 + 3 × 1000 = 13000
    // on the upper: the editor opens there at the mark, right of the ruler. Placed by the ruler's middle
    // (20000, on the lower screen) it would have gone down to that screen's top, 16200.
    QTest::newRow("edit, stacked screens, on the screen of the mark")
        << Command::Edit << false << rules::TwipRect{3000, 10000, 1134, 20000} << 3 << 3
        << QStringList{"editor: at 4134, 13000 (3)", "list: hold 3 (3)", "editor: mark 3 \"3\" (3)", "editor: run (3)",
                       "editor: at 4134, 13000 (3)"}
        << true;
}

void TestMarkCommands::requests()
{
    QFETCH(Command, command);
    QFETCH(bool, horizontal);
    QFETCH(rules::TwipRect, ruler);
    QFETCH(int, marks);
    QFETCH(int, current);
    QFETCH(QStringList, expected);
    QFETCH(bool, stacked);

    FakeDesktop desktop;
    desktop.setScreen(platform::ScreenMetrics{28800, 16200, 15, 15});
    desktop.setScreens({QRect(0, 0, 1920, 1080), stacked ? QRect(0, 1080, 1920, 1080) : QRect(1920, 0, 1920, 1080)});
    Module1 state;
    state.fHorizontal = horizontal;
    // Mark i's text is i.
    for (int i = 1; i <= marks; ++i) {
        state.marks.startPending();
        state.marks.followPending(1000.0f * static_cast<float>(i), QString::number(i));
        state.marks.fixPending();
    }
    state.marks.setCurrent(current);

    Log log(state);
    StandInRuler standInRuler(log, ruler);
    StandInList list(log);
    StandInEditor editor(log);
    MarkCommands commands(state, desktop, standInRuler, list, editor);
    switch (command) {
    case Command::Clear:
        commands.MnuFileClear_Click();
        QCOMPARE(state.marks.MetkaCount(), 0);
        QCOMPARE(state.marks.CurMetka(), 0);
        break;
    case Command::Delete:
        commands.MnuMetkaDelete_Click();
        break;
    case Command::Edit:
        commands.MnuMetkaEdit_Click();
        break;
    }
    QCOMPARE(log.lines, expected);
}

QTEST_MAIN(TestMarkCommands)
#include "tst_markcommands.moc"
