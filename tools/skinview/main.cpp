// skinview FILE [--archive ARCHIVE] [-o PICTURE.png] [--size WxH]
// Builds one structure file offscreen with the real builder, prints every message the builder
// would show (each line of a box on its own line, on stderr) and saves the screen as a picture.
// Exit status 3 when the structure had errors (the picture is saved all the same), 1 when it
// could not be read. The errors are every mistake the builder finds: lines that are no section,
// key or comment, unknown types and keys, skins and themes that are not there, values that
// cannot be read, font colours the skin paints over.
#include "DatPack.h"
#include "HtmlTypes.h"
#include "Platform.h"
#include "RealPlatform.h"
#include "skApplication.h"
#include "skForm.h"
#include "skRegistry.h"
#include "skUseStract.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Every dialog goes to stderr, one line per line of its text; nothing waits for an answer.
class StderrDialogs : public IDialogs
{
public:
    void message(const QString& text) override { print(text); }
    void error(const QString& text) override { print(text); }
    bool confirm(const QString& text) override
    {
        print(text);
        return false;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

private:
    static void print(const QString& text)
    {
        static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
        for (const QString& line : text.split(breaks, Qt::SkipEmptyParts))
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    }
};

// The program folder is the archive's when one is given (as for the program itself), else
// the current folder.
class ToolSystem : public RealSystem
{
public:
    QString programFolder() const override { return m_folder; }
    void setFolder(const QString& folder)
    {
        m_folder = QDir(folder).absolutePath() + QLatin1Char('/');
    }

private:
    QString m_folder = QDir::currentPath() + QLatin1Char('/');
};

// Shell calls are reported, never carried out.
class NoShell : public IShell
{
public:
    bool openDocument(const QString& target) override { return report("open", target); }
    bool startProgram(const QString& program, const QStringList&) override
    {
        return report("start", program);
    }
    bool editFile(const QString& path) override { return report("edit", path); }

private:
    static bool report(const char* what, const QString& target)
    {
        std::fprintf(stderr, "skinview: would %s %s\n", what, target.toUtf8().constData());
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
    TApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skinview"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds a structure file offscreen, reports its errors, saves a PNG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("structure file"));
    const QCommandLineOption archive(QStringLiteral("archive"),
                                     QStringLiteral("read files from this archive first"),
                                     QStringLiteral("ARCHIVE"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("save the screen as this picture"),
                                    QStringLiteral("PICTURE.png"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("window size"),
                                  QStringLiteral("WxH"));
    parser.addOptions({archive, output, size});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    QString file = parser.positionalArguments().constFirst();
    // A file given on the command line is found from the current folder.
    if (QFileInfo(file).isFile())
        file = QFileInfo(file).absoluteFilePath();

    StderrDialogs dialogs;
    ToolSystem system;
    if (parser.isSet(archive))
        system.setFolder(QFileInfo(parser.value(archive)).absolutePath());
    NoShell shell;
    platform::setDialogs(&dialogs);
    platform::setSystem(&system);
    platform::setShell(&shell);
    // The tool shows every type the program knows, the HTML panels included.
    TSkRegistry registry;
    RegisterSkinControl(registry);
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
    registry.freeze();
    registry.install();
    TApplication::SetErrorHandler([](const TError& error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
    });

    if (parser.isSet(archive) && !OpenArchive(parser.value(archive))) {
        std::fprintf(stderr, "skinview: cannot open the archive %s\n",
                     parser.value(archive).toUtf8().constData());
        return 1;
    }
    if (!ArchiveFileExists(file)) {
        std::fprintf(stderr, "skinview: cannot read %s\n", file.toUtf8().constData());
        return 1;
    }

    TSkForm form;
    TSkStract builder(&form, file);
    // The exercises' own controls, which only the program makes (the table of exercise 3, the
    // falling field of exercise 4): a framed place holder where their keys put them.
    builder.setOnUnknownObject(
        [&builder](QWidget* parent, const QString& name, const QStringList&, const QString& type) {
            if (type != QLatin1String("table") && type != QLatin1String("pole")) {
                builder.UnknownType(name, type);
                return;
            }
            auto* place = new QLabel(name, parent);
            place->setObjectName(name);
            place->setFrameShape(QFrame::Box);
            place->setAlignment(Qt::AlignCenter);
            place->show();
            builder.SetProperty(place, name, true, type);
        });
    bool failed = false;
    TApplication::SetErrorHandler([&failed](const TError& error) {
        failed = true;
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
    });
    TApplication::RunGuarded([&] {
        builder.LoadStructure();
        builder.AttachForm();
    });
    if (parser.isSet(size)) {
        const QStringList wh = parser.value(size).split(QLatin1Char('x'));
        bool okW = false, okH = false;
        const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
        if (okW && okH && w > 0 && h > 0)
            form.resize(w, h);
        else
            std::fprintf(stderr, "skinview: size must be WxH, ignored\n");
    }
    form.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (parser.isSet(output) && !form.grab().save(parser.value(output)))
        std::fprintf(stderr, "skinview: cannot write %s\n",
                     parser.value(output).toUtf8().constData());
    platform::setDialogs(nullptr);
    platform::setSystem(nullptr);
    platform::setShell(nullptr);
    return failed || !builder.buildErrors().isEmpty() ? 3 : 0;
}
