#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

// Building and checking interface.dat: the other side of the reader in DatPack.h, shared by
// the pakdat tool and the tests that need archives of their own.

struct PakInput
{
    QString name; // stored as given: callers that want it findable pass ArchiveEntryName()
    QByteArray data;
    bool scrambled = false;
};

// A relative path as the archive stores it: lower case, "\" separators.
QString ArchiveEntryName(const QString& relativePath);

// The archive bytes for the files in the given order. False with a message when a name cannot
// be stored (not Windows-1251, longer than 255 bytes) or the archive would reach 2 GiB.
bool BuildArchive(const std::vector<PakInput>& files, QByteArray& archive, QString* error);

// Every file under folder (hidden ones excepted), named relative to it, in sorted order so the
// same folder always gives the same bytes. Files whose name (or relative path, for a pattern
// with a separator) matches one of the wildcard patterns are scrambled. Written atomically.
// inputs, when given, gets the absolute path of every folder looked into and file packed.
bool PackFolder(const QString& folder, const QString& archiveFile, const QStringList& scrambleGlobs,
                QString* error, QStringList* inputs = nullptr);

struct VerifyReport
{
    bool ok = false;
    int entries = 0;
    QStringList errors;   // the archive is broken or has entries that cannot be read right
    QStringList warnings; // readable, but probably not what was meant
};
// Signature, directory and the bounds of every entry; names that can never be found.
VerifyReport VerifyArchive(QIODevice& device);
