#pragma once

// What may stand where a plain file is expected, for the tests of everything that reads or writes
// a user's file: never followed, opened or waited on.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <sys/stat.h>

namespace notplain {

// The rows of a table with the column "kind".
inline void AddRows()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"link to a file", "link to /dev/zero", "dangling link", "fifo", "folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Makes the kind at path; a link to a file points at linkTarget, a dangling one beside the path.
inline void Make(const QString& kind, const QString& path, const QString& linkTarget)
{
    if (kind == QLatin1String("link to a file"))
        QVERIFY(QFile::link(linkTarget, path));
    else if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(path + QStringLiteral(".nowhere"), path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QFAIL(qPrintable(QStringLiteral("no such kind: ") + kind));
}

} // namespace notplain
