// pakdat: builds, lists, prints, extracts and verifies interface.dat through the program's
// own reader.

#include "DatPack.h"
#include "PakWriter.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

enum Exit
{
    Ok = 0,
    Failed = 1,
    Usage = 2
};

const char* const HelpText =
    "usage:\n"
    "  pakdat pack DIR -o FILE [--scramble GLOB]... [--depfile DEPFILE]\n"
    "      pack every file under DIR (names relative to DIR, lower case, \"\\\" separators,\n"
    "      Windows-1251) into FILE; files matching a GLOB are stored scrambled. A GLOB\n"
    "      without a separator matches the file name, one with a separator the relative path.\n"
    "      DEPFILE gets a Makefile-style rule: FILE depends on every file and folder packed.\n"
    "  pakdat list FILE           name, size, offset and scrambled flag of every entry\n"
    "  pakdat cat FILE NAME       the entry's bytes to standard output (any letter case)\n"
    "  pakdat extract FILE DIR    every entry into a file under DIR\n"
    "  pakdat verify FILE         check signature, directory and every entry's bounds\n"
    "  pakdat --help\n"
    "exit status: 0 success, 1 failure, 2 wrong usage\n";

void print(std::FILE* to, const QString& text)
{
    std::fputs(text.toUtf8().constData(), to);
    std::fputc('\n', to);
}

int fail(const QString& text)
{
    print(stderr, QStringLiteral("pakdat: ") + text);
    return Failed;
}

int usage(const QString& text)
{
    print(stderr, QStringLiteral("pakdat: ") + text);
    std::fputs(HelpText, stderr);
    return Usage;
}

// A name as it can be shown: control characters, a NUL above all, as \xHH, so that no message
// is cut short or broken across lines.
QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Opens the archive with the reader; when it refuses, says why.
bool openArchive(const QString& file)
{
    if (!QFileInfo(file).isFile()) {
        fail(QStringLiteral("no such archive: %1").arg(file));
        return false;
    }
    if (OpenArchive(QFileInfo(file).absoluteFilePath()))
        return true;
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(file, device.errorString()));
        return false;
    }
    qint64 dirOffset = 0;
    std::vector<archive::TData> entries;
    fail(QStringLiteral("%1: %2").arg(file, ReadDirectory(device, dirOffset, entries).detail));
    return false;
}

// A path as a Makefile-style depfile spells it, as Ninja reads it back.
QString depfilePath(const QString& path)
{
    QString out;
    for (const QChar c : path) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('#'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('$'))
            out += QLatin1Char('$');
        out += c;
    }
    return out;
}

// The archive as the target, every folder looked into and file packed as its prerequisites:
// a folder changes when a file is added to it or taken away, so that rebuilds the archive too.
bool writeDepfile(const QString& depfile, const QString& archive, const QStringList& inputs,
                  QString* error)
{
    QString text = depfilePath(QFileInfo(archive).absoluteFilePath()) + QLatin1Char(':');
    for (const QString& input : inputs) {
        if (input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r'))) {
            *error = QStringLiteral("a depfile cannot name %1").arg(printable(input));
            return false;
        }
        text += QStringLiteral(" \\\n  ") + depfilePath(input);
    }
    text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    QString why;
    if (!WriteWholeFile(depfile, bytes, &why)) {
        *error = QStringLiteral("cannot write %1: %2").arg(depfile, why);
        return false;
    }
    return true;
}

int pack(const QStringList& args)
{
    QString folder;
    QString output;
    QString depfile;
    QStringList globs;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("-o") || a == QLatin1String("--scramble") ||
            a == QLatin1String("--depfile")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("%1 needs a value").arg(a));
            const QString value = args[++i];
            if (a == QLatin1String("-o"))
                output = value;
            else if (a == QLatin1String("--depfile"))
                depfile = value;
            else
                globs.append(value);
        } else if (a.startsWith(QLatin1Char('-'))) {
            return usage(QStringLiteral("unknown option %1").arg(a));
        } else if (folder.isEmpty()) {
            folder = a;
        } else {
            return usage(QStringLiteral("one folder only: %1").arg(a));
        }
    }
    if (folder.isEmpty() || output.isEmpty())
        return usage(QStringLiteral("pack needs DIR and -o FILE"));
    QString error;
    QStringList inputs;
    if (!PackFolder(folder, output, globs, &error, &inputs))
        return fail(error);
    if (!depfile.isEmpty() && !writeDepfile(depfile, output, inputs, &error))
        return fail(error);
    return Ok;
}

int list(const QString& file)
{
    if (!openArchive(file))
        return Failed;
    for (const archive::TData& e : *DatPack().Entries)
        print(stdout,
              QStringLiteral("%1\t%2\t%3\t%4")
                  .arg(printable(e.Name))
                  .arg(e.Size)
                  .arg(e.Offset)
                  .arg(e.Scrambled == 1 ? QStringLiteral("scrambled") : QStringLiteral("plain")));
    return Ok;
}

int cat(const QString& file, const QString& name)
{
    if (!openArchive(file))
        return Failed;
    const int index = FindEntry(name);
    if (index < 0)
        return fail(QStringLiteral("%1: no entry %2").arg(file, name));
    TPack stream;
    LoadEntry(stream, index);
    const QByteArray& bytes = stream.bytes();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        return fail(QStringLiteral("cannot write to standard output"));
    return std::fflush(stdout) == 0 ? Ok : fail(QStringLiteral("cannot write to standard output"));
}

// A stored name made into a path under the target folder; empty when it would leave it.
QString safeRelativePath(const QString& name)
{
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    }
    return parts.join(QLatin1Char('/'));
}

// Why the program can never read an entry of this name; empty when it can. Such a name has no
// file of its own: "d/x" would land on "d\x", and a NUL cannot be in a file name.
QString unreadableName(const QString& name)
{
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("a NUL byte in the name");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("\"/\" in the name");
    return {};
}

// Why a folder could not be made: the first thing on the way that exists and is no folder,
// else what the system said.
QString folderFailure(const QString& folder, int error)
{
    for (QFileInfo up(folder); !up.isRoot(); up = QFileInfo(up.absolutePath())) {
        if (up.exists() || up.isSymLink())
            return up.isDir() ? QString::fromLocal8Bit(std::strerror(error))
                              : QStringLiteral("%1 is not a folder").arg(up.filePath());
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

// Empty when written, else why not.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    const QString parent = QFileInfo(path).absolutePath();
    errno = 0;
    if (!QDir().mkpath(parent)) {
        const int error = errno;
        return folderFailure(parent, error);
    }
    QString why;
    if (!WriteWholeFile(path, bytes, &why))
        return why;
    return {};
}

int extract(const QString& file, const QString& folder)
{
    if (!openArchive(file))
        return Failed;
    const QDir target(folder);
    errno = 0;
    if (!target.mkpath(QStringLiteral("."))) {
        const int error = errno;
        return fail(QStringLiteral("cannot make folder %1: %2")
                        .arg(folder, folderFailure(target.absolutePath(), error)));
    }
    int result = Ok;
    const TDatPack& pack = DatPack();

    // Every path is claimed before anything is written, so no entry's file replaces another's.
    // Paths are told apart as the packer and the reader tell names apart, letter case aside:
    // two files differing in case alone are one on many disks and one entry when packed again.
    struct Job
    {
        int index;
        QString path;
    };
    std::vector<Job> jobs;
    QHash<QString, size_t> claimed;
    for (int i = 0; i < pack.Count; ++i) {
        const archive::TData& e = (*pack.Entries)[i];
        if (pack.Index.value(e.Name, -1) != i)
            continue; // an earlier entry of a name given twice: the reader never returns it
        const QString why = unreadableName(e.Name);
        if (!why.isEmpty()) {
            result = fail(QStringLiteral("skipped entry \"%1\": %2, the program never reads it")
                              .arg(printable(e.Name), why));
            continue;
        }
        const QString relative = safeRelativePath(e.Name);
        if (relative.isEmpty()) {
            result = fail(QStringLiteral("skipped entry \"%1\": not a path inside %2")
                              .arg(printable(e.Name), folder));
            continue;
        }
        const QString key = ArchiveEntryName(relative);
        const auto held = claimed.constFind(key);
        if (held == claimed.cend()) {
            claimed.insert(key, jobs.size());
            jobs.push_back({i, target.filePath(relative)});
            continue;
        }
        // The one the program reads under that name is written.
        Job& job = jobs[*held];
        int skipped = i;
        if (FindEntry(key) == i) {
            skipped = std::exchange(job.index, i);
            job.path = target.filePath(relative);
        }
        result = fail(QStringLiteral("entries \"%1\" and \"%2\" collide at %3; \"%2\" skipped")
                          .arg(printable((*pack.Entries)[job.index].Name),
                               printable((*pack.Entries)[skipped].Name), job.path));
    }

    for (const Job& job : jobs) {
        TPack stream;
        LoadEntry(stream, job.index);
        const QString why = writeFile(job.path, stream.bytes());
        if (!why.isEmpty())
            result = fail(QStringLiteral("cannot write %1: %2").arg(job.path, why));
    }
    return result;
}

int verify(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(file, device.errorString()));
    const VerifyReport report = VerifyArchive(device);
    for (const QString& e : report.errors)
        print(stderr, QStringLiteral("%1: error: %2").arg(file, printable(e)));
    for (const QString& w : report.warnings)
        print(stderr, QStringLiteral("%1: warning: %2").arg(file, printable(w)));
    if (!report.ok)
        return fail(QStringLiteral("%1: broken archive").arg(file));
    print(stdout, QStringLiteral("%1: ok, %2 entries").arg(file).arg(report.entries));
    return Ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(QStringLiteral("no command"));
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        std::fputs(HelpText, stdout);
        return Ok;
    }
    if (command == QLatin1String("pack"))
        return pack(args);
    const struct
    {
        const char* name;
        qsizetype argc;
        int (*run)(const QStringList&);
    } commands[] = {
        {"list", 1, [](const QStringList& a) { return list(a[0]); }},
        {"cat", 2, [](const QStringList& a) { return cat(a[0], a[1]); }},
        {"extract", 2, [](const QStringList& a) { return extract(a[0], a[1]); }},
        {"verify", 1, [](const QStringList& a) { return verify(a[0]); }},
    };
    for (const auto& c : commands) {
        if (command != QLatin1String(c.name))
            continue;
        if (args.size() != c.argc)
            return usage(QStringLiteral("%1 takes %2 argument(s)").arg(command).arg(c.argc));
        const int result = c.run(args);
        CloseArchive();
        return result;
    }
    return usage(QStringLiteral("unknown command %1").arg(command));
}
