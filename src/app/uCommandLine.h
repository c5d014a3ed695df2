#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: one list of options, read by one parser, printed by --help and
// documented by the manual page.
namespace cmdline {

struct TOption
{
    QStringList names;   // "h", "help": the first long one is the option's name
    QString valueName;   // empty for a switch
    QString description; // for --help, in the program's language
    bool hidden = false; // for measuring tools only, not shown by --help
};

// Every option the program takes, in the order --help lists them.
const QList<TOption>& Options();

struct TCommandLine
{
    enum class TAction
    {
        Run,         // the program's window
        Help,        // print the usage to standard output, exit 0
        Version,     // print the version, exit 0
        Screenshots, // every screen to a picture
        Worksheet,   // a worksheet to a PDF file
        Error        // print error and the usage to standard error, exit 2
    };
    TAction action = TAction::Run;
    QString error;

    bool info = false; // "/info" as the first argument: exercises 1 and 2 log what they check
    bool benchStartup = false;
    QString screenshots;

    // The worksheet: the numbers as given (a number too large for the program stands for the
    // end of the range, so it is refused as any other number out of range).
    int exercise = 0;
    std::optional<int> level;
    std::optional<int> count;
    bool answers = false;
    QString pdf;
};

// arguments[0] is the program. Qt's own options (-platform, -style, …) are let through for Qt.
TCommandLine Parse(const QStringList& arguments);

// "Использование: …" and every option that is not hidden.
QString UsageText();
QString VersionText();

} // namespace cmdline
