// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A program started as the user's launch does not get this process's own startup tokens, which its window
// has used up.
#include "platform/QtDesktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLaunch final : public QObject {
    Q_OBJECT
private slots:
    void usedUpTokensStayBehind();
};

void TestLaunch::usedUpTokensStayBehind()
{
    qputenv("DESKTOP_STARTUP_ID", "used-up_TIME12");
    qputenv("XDG_ACTIVATION_TOKEN", "used-up-token");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("env"));
    // The started program writes what it was given, then renames it in place, so that the file is whole once
    // it is there.
    const QString script = QStringLiteral(
        "printf '%s|%s' \"$DESKTOP_STARTUP_ID\" \"$XDG_ACTIVATION_TOKEN\" >\"$1.part\" && mv \"$1.part\" \"$1\"");
    platform::QtDesktop desktop;
    QVERIFY(
        desktop.startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), out}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("|"));
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
