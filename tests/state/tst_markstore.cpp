// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark store: its operations and the invariants each of them keeps, without a window.
#include "state/MarkStore.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The store's invariants that its operations keep, or an empty string when they all hold.
QString brokenInvariant(const MarkStore &m)
{
    // Zero is a valid count, and kMaxMarks itself is still allowed.
    if (m.MetkaCount() < 0 || m.MetkaCount() > MarkStore::kMaxMarks)
        return u"count %1 out of range"_s.arg(m.MetkaCount());
    // Marks are numbered from 1, so 0 stands for no current mark and the count itself is the
    // highest valid number.
    if (m.CurMetka() < 0 || m.CurMetka() > m.MetkaCount())
        return u"current %1 beyond count %2"_s.arg(m.CurMetka()).arg(m.MetkaCount());
    // The pending mark is included in the count, so a store that is placing holds at least one
    // mark.
    if (m.fPlacing() && m.MetkaCount() < 1)
        return u"pending mark with no marks"_s;
    return {};
}

// Runs one operation of a script: "start", "follow 30", "fix", "cancel", "remove 2", "clear",
// "current 1", "set 2 70"; returns what the operation returned ("ok"/"no", or the fixed mark's number).
QString apply(MarkStore &m, const QString &op)
{
    const QStringList w = op.split(u' ');
    // A missing word reads as an empty string and so as 0; "set 2 70" gives arg(1) = 2 and arg(2)
    // = 70.
    const auto arg = [&](int k) { return w.value(k).toInt(); };
    const auto yes = [](bool b) { return b ? u"ok"_s : u"no"_s; };
    const QString &verb = w.first();
    if (verb == u"start")
        return yes(m.startPending());
    if (verb == u"follow") {
        // The text is built from the same word as the position: "follow 30" stores 30 with "t30".
        // That lets positions() notice a text that has come apart from its place.
        m.followPending(static_cast<float>(arg(1)), u"t"_s + w.value(1));
        return u"ok"_s;
    }
    // A number of 0 reports that no mark was pending, as the row "fix with none pending" expects.
    if (verb == u"fix")
        return QString::number(m.fixPending());
    if (verb == u"cancel") {
        m.cancelPending();
        return u"ok"_s;
    }
    if (verb == u"remove")
        return yes(m.remove(arg(1)));
    if (verb == u"clear") {
        m.clear();
        return u"ok"_s;
    }
    if (verb == u"current")
        return yes(m.setCurrent(arg(1)));
    if (verb == u"set")
        return yes(m.set(arg(1), static_cast<float>(arg(2)), u"t"_s + w.value(2)));
    // qFatal ends the program, so a misspelt step cannot pass as a result and no return is needed
    // after it.
    qFatal("unknown operation %s", qPrintable(op));
}

// "30 50" for the positions of marks 1 ... count; a mark whose text is not the one its place was given
// with shows "(text?)".
QString positions(const MarkStore &m)
{
    QStringList out;
    for (int i = 1; i <= m.MetkaCount(); ++i) {
        // A pending mark is the last one, and until its first follow it has been given no text, so
        // an empty text is expected there.
        const bool unplaced = m.fPlacing() && !m.pendingFollowed() && i == m.MetkaCount();
        // The number is formatted back from the stored float, so script positions must be written
        // as QString::number prints them: "30", not "30.0".
        const QString text = unplaced ? QString() : u"t"_s + QString::number(m.MetkaPos(i));
        out.append(QString::number(m.MetkaPos(i)) + (m.MetkaText(i) == text ? QString() : u"(text?)"_s));
    }
    return out.join(u' ');
}

} // namespace

// Most cases are scripts: each row lists operations, what each should return and the final state,
// and operations() replays them on a fresh store. The cap and the rewriting of texts are tested
// directly, since one needs thousands of marks and the other a callback.
class TestMarkStore : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void capAt32767();
    void retextKeepsPlaces();
};

// The results column needs one entry for each step of the script, because operations() reads both
// lists with the same index.
void TestMarkStore::operations_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("places");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("placing");

    // A script's operations, what each returned, and the store at the end.
    QTest::newRow("place two") << QStringList{u"start"_s, u"follow 30"_s, u"fix"_s,
                                              u"start"_s, u"follow 50"_s, u"fix"_s}
                               << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"2"_s} << u"30 50"_s << 0
                               << false;
    // A started mark counts at once, at position 0, before the pointer has given it a place.
    QTest::newRow("pending before it follows")
        << QStringList{u"start"_s} << QStringList{u"ok"_s} << u"0"_s << 0 << true;
    // The refused second start must leave the first pending mark alone: still one mark, still
    // placing.
    QTest::newRow("second start while pending")
        << QStringList{u"start"_s, u"start"_s} << QStringList{u"ok"_s, u"no"_s} << u"0"_s << 0 << true;
    QTest::newRow("fix with none pending") << QStringList{u"fix"_s} << QStringList{u"0"_s} << QString() << 0 << false;
    // followPending's outcome is not reported, so "ok" says nothing here; the empty list of places
    // shows that no mark appeared.
    QTest::newRow("follow with none pending")
        << QStringList{u"follow 30"_s} << QStringList{u"ok"_s} << QString() << 0 << false;
    QTest::newRow("cancel the pending mark")
        << QStringList{u"start"_s, u"follow 30"_s, u"fix"_s, u"start"_s, u"follow 50"_s, u"cancel"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"ok"_s} << u"30"_s << 0 << false;
    // The pointer rested on the pending mark and made it current; cancelling brings the current mark back.
    QTest::newRow("cancel the current pending mark")
        << QStringList{u"start"_s, u"follow 30"_s, u"fix"_s, u"start"_s, u"follow 50"_s, u"current 2"_s, u"cancel"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"ok"_s} << u"30"_s << 1 << false;
    QTest::newRow("cancel with none pending")
        << QStringList{u"start"_s, u"follow 30"_s, u"fix"_s, u"cancel"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s} << u"30"_s << 0 << false;
    // The current number stays 2 while the marks above the gap move down, so it now means the mark
    // at 30.
    QTest::newRow("remove the middle mark")
        << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s, u"start"_s,     u"follow 20"_s, u"fix"_s,
                       u"start"_s, u"follow 30"_s, u"fix"_s, u"current 2"_s, u"remove 2"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"2"_s, u"ok"_s, u"ok"_s, u"3"_s, u"ok"_s, u"ok"_s}
        << u"10 30"_s << 2 << false;
    // With the last mark gone, number 2 would lie beyond the count of 1, so the current mark steps
    // back to 1.
    QTest::newRow("remove the current last mark")
        << QStringList{u"start"_s,     u"follow 10"_s, u"fix"_s,       u"start"_s,
                       u"follow 20"_s, u"fix"_s,       u"current 2"_s, u"remove 2"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"2"_s, u"ok"_s, u"ok"_s} << u"10"_s << 1 << false;
    // Deleting the mark being placed cancels it: the last fixed mark does not become the pending one.
    QTest::newRow("remove the pending mark")
        << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s, u"start"_s, u"follow 20"_s, u"current 2"_s, u"remove 2"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"ok"_s} << u"10"_s << 1 << false;
    // Removing mark 1 renumbers the pending mark from 2 to 1. It stays pending, so the later fix
    // returns 1 and the mark at 20 is what remains.
    QTest::newRow("remove below the pending mark")
        << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s, u"start"_s, u"follow 20"_s, u"remove 1"_s, u"fix"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"ok"_s, u"1"_s} << u"20"_s << 0 << false;
    QTest::newRow("remove outside the marks")
        << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s, u"remove 0"_s, u"remove 2"_s, u"remove -1"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"no"_s, u"no"_s, u"no"_s} << u"10"_s << 0 << false;
    QTest::newRow("clear while pending") << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s,
                                                        u"start"_s, u"current 1"_s, u"clear"_s}
                                         << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"ok"_s, u"ok"_s}
                                         << QString() << 0 << false;
    // The two refused requests are followed by a valid one, so the final 1 shows that a refusal
    // does not block later choices.
    QTest::newRow("current out of range")
        << QStringList{u"start"_s, u"follow 10"_s, u"fix"_s, u"current 2"_s, u"current -1"_s, u"current 1"_s}
        << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"no"_s, u"no"_s, u"ok"_s} << u"10"_s << 1 << false;
    // A valid set replaces position and text together, giving 70 with "t70"; numbers 2 and 0 name
    // no mark and change nothing.
    QTest::newRow("set from a value") << QStringList{u"start"_s,    u"follow 10"_s, u"fix"_s,
                                                     u"set 1 70"_s, u"set 2 80"_s,  u"set 0 90"_s}
                                      << QStringList{u"ok"_s, u"ok"_s, u"1"_s, u"ok"_s, u"no"_s, u"no"_s} << u"70"_s
                                      << 0 << false;
}

void TestMarkStore::operations()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, results);
    QFETCH(QString, places);
    QFETCH(int, current);
    QFETCH(bool, placing);

    MarkStore m;
    for (qsizetype k = 0; k < script.size(); ++k) {
        const QString result = apply(m, script[k]);
        const QString broken = brokenInvariant(m);
        // The invariants are checked after every step and before the returned value, so a failure
        // names the first operation that broke the store, not just a wrong end state.
        if (!broken.isEmpty())
            QFAIL(qPrintable(u"after \"%1\": %2"_s.arg(script[k], broken)));
        if (result != results[k])
            QFAIL(qPrintable(u"\"%1\" returned %2, expected %3"_s.arg(script[k], result, results[k])));
    }
    QCOMPARE(positions(m), places);
    QCOMPARE(m.CurMetka(), current);
    QCOMPARE(m.fPlacing(), placing);
}

void TestMarkStore::capAt32767()
{
    MarkStore m;
    // The counter is an int because the last increment goes to 32768, one past what the 16-bit
    // count can hold.
    for (int i = 1; i <= MarkStore::kMaxMarks; ++i) {
        QVERIFY(m.startPending());
        m.followPending(static_cast<float>(i), QString());
        // Each fix must return the next number in turn, so a skipped or reused number fails at the
        // mark where it happens.
        QCOMPARE(m.fixPending(), i);
    }
    QCOMPARE(m.MetkaCount(), std::int16_t(32767));
    // A refused start must change nothing: no mark becomes pending and the count does not wrap to
    // a negative number.
    QVERIFY(!m.startPending());
    QVERIFY(!m.fPlacing());
    QCOMPARE(m.MetkaCount(), std::int16_t(32767));
    QVERIFY(brokenInvariant(m).isEmpty());
    // One gone, one may be placed again.
    QVERIFY(m.remove(1));
    // The removal leaves 32766 marks, and the new pending mark fills the last place, which shows
    // that pending marks count towards the limit.
    QVERIFY(m.startPending());
    QCOMPARE(m.MetkaCount(), std::int16_t(32767));
    // The mark placed second, at 2, has moved down to number 1.
    QCOMPARE(m.MetkaPos(1), 2.0f);
}

void TestMarkStore::retextKeepsPlaces()
{
    MarkStore m;
    for (int pos : {10, 20}) {
        m.startPending();
        m.followPending(static_cast<float>(pos), QString());
        m.fixPending();
    }
    m.startPending(); // a pending mark gets its fresh text too
    // The callback gets each position and writes the text through the reference: 10 gives "1", 20
    // gives "2", and the pending mark, still at 0, gives "0".
    m.retext([](float pos, QString &text) { text = QString::number(pos / 10); });
    QCOMPARE(m.MetkaText(1), u"1"_s);
    QCOMPARE(m.MetkaText(2), u"2"_s);
    QCOMPARE(m.MetkaText(3), u"0"_s);
    QCOMPARE(m.MetkaPos(2), 20.0f);
    // Rewriting the texts must not end the placing of the third mark.
    QVERIFY(m.fPlacing());
}

QTEST_GUILESS_MAIN(TestMarkStore)
#include "tst_markstore.moc"
