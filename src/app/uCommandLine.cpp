/*
 * Turns the argument list into a TCommandLine and builds the help and version texts. One table of
 * options feeds the parser, the search for a missing value and the help, so an entry added there
 * reaches all three. Parse only fills in the result: it prints nothing and does not exit, and
 * leaves acting on the chosen action to its caller. Its checks run in a fixed order, from the
 * shape of the line to the rules between options, and the first failure decides the error text.
 */
#include "uCommandLine.h"

#include "RulesCommon.h"
#include "uExercises.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <limits>

namespace cmdline {

namespace {

// Options the program only carries for Qt, which reads them itself from the same command line.
const QList<TOption>& QtOptions()
{
    // Built on the first call and not changed afterwards, so pointers into it stay valid. A
    // non-empty value name marks an option that takes a value, an empty one a switch.
    static const QList<TOption> options = [] {
        QList<TOption> list;
        for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                                 "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                 "display", "geometry", "style", "stylesheet", "name"})
            list.append({{QString::fromLatin1(name)}, QStringLiteral("value"), {}, true});
        for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
            list.append({{QString::fromLatin1(name)}, {}, {}, true});
        return list;
    }();
    return options;
}

// What a value option says when its value is missing.
QString MissingValue(const QString& option)
{
    if (option == u"worksheet")
        return QStringLiteral("после --worksheet нужен номер задания (1–%1)")
            .arg(exercises::All().size());
    if (option == u"level")
        return QStringLiteral("после --level нужен номер уровня");
    if (option == u"count")
        return QStringLiteral("после --count нужно число примеров");
    if (option == u"pdf")
        return QStringLiteral("после --pdf нужно имя файла");
    // The wording for an option without a case of its own; a new option that takes something other
    // than a folder needs a branch above.
    return QStringLiteral("после --%1 нужна папка").arg(option);
}

// Returns a pointer into one of the two static lists, or null for an unknown name. The program's
// own list is searched first.
const TOption* Find(const QString& name)
{
    for (const QList<TOption>* list : {&Options(), &QtOptions()})
        for (const TOption& option : *list)
            if (option.names.contains(name))
                return &option;
    return nullptr;
}

// "h" gives "-h", "help" gives "--help".
QString Dashes(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

const QList<TOption>& Options()
{
    // The last name of an entry is the one MissingValue compares with, so the long name has to
    // stay last. Parse asks for options by these same names, so a renamed entry must be changed
    // there too.
    static const QList<TOption> options = {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("показать эту справку")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("показать версию программы")},
        {{QStringLiteral("screenshots")},
         QStringLiteral("ПАПКА"),
         QStringLiteral("сохранить картинку каждого экрана в папку и выйти")},
        {{QStringLiteral("worksheet")},
         QStringLiteral("ЗАДАНИЕ"),
         QStringLiteral("записать лист с примерами задания 1–4 в файл PDF и выйти")},
        {{QStringLiteral("level")},
         QStringLiteral("УРОВЕНЬ"),
         QStringLiteral("уровень примеров на листе (без него — первый уровень задания)")},
        {{QStringLiteral("count")},
         QStringLiteral("ЧИСЛО"),
         QStringLiteral("сколько примеров на листе (без него — 20)")},
        {{QStringLiteral("answers")}, {}, QStringLiteral("добавить к листу страницу с ответами")},
        {{QStringLiteral("pdf")}, QStringLiteral("ФАЙЛ"), QStringLiteral("куда записать лист")},
        {{QStringLiteral("bench-startup")},
         {},
         QStringLiteral("выйти, как только главное меню на экране (для замеров)"),
         true},
    };
    return options;
}

TCommandLine Parse(const QStringList& arguments)
{
    TCommandLine line;
    // Returns a copy of line with the error set; fields filled before the failure keep their
    // values.
    auto fail = [&line](const QString& text) {
        line.action = TCommandLine::TAction::Error;
        line.error = text;
        return line;
    };
    // A value option at the very end has no value: said in the option's own words.
    if (arguments.size() > 1) {
        const QString last = arguments.constLast();
        // Both "--pdf" and "-pdf" give "pdf", as the parser below takes long names with one dash
        // too. "--pdf=x" carries its value and is left to the parser.
        const QString name = last.startsWith(u"--") ? last.mid(2) : last.mid(1);
        if (last.startsWith(u'-') && !name.contains(u'=')) {
            if (const TOption* option = Find(name); option && !option->valueName.isEmpty())
                return fail(MissingValue(option->names.constLast()));
        }
    }

    QCommandLineParser parser;
    // Qt's own options are written with one dash, as Qt reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's options are registered as well, or the parser would report them as unknown.
    for (const QList<TOption>* list : {&Options(), &QtOptions()}) {
        for (const TOption& option : *list) {
            QCommandLineOption qt(option.names, option.description, option.valueName);
            parser.addOption(qt);
        }
    }
    // Unlike process(), parse() only reports failure, so the error text and the exit stay with the
    // program. Of several unknown options only the first is named.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(QStringLiteral("непонятный параметр ") + Dashes(unknown.constFirst()));
        return fail(parser.errorText());
    }

    // "/info" stays what it always was: the first argument, for exercises 1 and 2.
    QStringList positional = parser.positionalArguments();
    // "/info" has no dash, so the parser counts it among the positional arguments. It is taken out
    // here because whatever is left in that list is refused next.
    if (IsInfoOption(arguments) && !positional.isEmpty()) {
        line.info = true;
        positional.removeFirst();
    }
    if (!positional.isEmpty())
        return fail(QStringLiteral("непонятный параметр ") + positional.constFirst());

    // Help comes before version, and both before the worksheet rules: "--help --level 3" shows the
    // help instead of complaining that --worksheet is absent.
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = TCommandLine::TAction::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = TCommandLine::TAction::Version;
        return line;
    }
    line.benchStartup = parser.isSet(QStringLiteral("bench-startup"));

    // Reads 64 bits and clamps to int, so 3000000000 becomes 2147483647 instead of wrapping round
    // to some number that might look valid. When the text is not a number, out keeps its old value
    // and the result is false.
    auto number = [&parser](const char* name, std::optional<int>& out) {
        bool ok = false;
        const qlonglong n = parser.value(QString::fromLatin1(name)).toLongLong(&ok);
        if (ok)
            out = int(std::clamp<qlonglong>(n, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
        return ok;
    };
    const bool sheet = parser.isSet(QStringLiteral("worksheet"));
    if (sheet) {
        std::optional<int> exercise;
        if (!number("worksheet", exercise))
            return fail(MissingValue(QStringLiteral("worksheet")));
        line.exercise = *exercise;
        // An absent option leaves line.level empty, so the caller can tell "not given" from any
        // number; only an option that is given but unreadable is an error. The count works the
        // same way.
        if (parser.isSet(QStringLiteral("level")) && !number("level", line.level))
            return fail(MissingValue(QStringLiteral("level")));
        if (parser.isSet(QStringLiteral("count")) && !number("count", line.count))
            return fail(MissingValue(QStringLiteral("count")));
        line.answers = parser.isSet(QStringLiteral("answers"));
        line.pdf = parser.value(QStringLiteral("pdf"));
        // value() is empty both when --pdf is absent and when it is given as "--pdf=", so one test
        // covers the two.
        if (line.pdf.isEmpty())
            return fail(QStringLiteral("не указан файл (--pdf)"));
    } else {
        // Without --worksheet these would have no effect, so they are refused rather than ignored.
        for (const char* name : {"level", "count", "answers", "pdf"})
            if (parser.isSet(QString::fromLatin1(name)))
                return fail(QStringLiteral("параметр --%1 нужен только вместе с --worksheet")
                                .arg(QString::fromLatin1(name)));
    }
    if (parser.isSet(QStringLiteral("screenshots"))) {
        if (sheet)
            return fail(QStringLiteral("--screenshots и --worksheet нельзя дать вместе"));
        line.screenshots = parser.value(QStringLiteral("screenshots"));
        // Catches "--screenshots=", which the check of the last argument passes over because of
        // its "=".
        if (line.screenshots.isEmpty())
            return fail(MissingValue(QStringLiteral("screenshots")));
        line.action = TCommandLine::TAction::Screenshots;
    } else if (sheet) {
        line.action = TCommandLine::TAction::Worksheet;
    }
    // With neither --screenshots nor --worksheet the action is still the default, Run.
    return line;
}

QString UsageText()
{
    QString text = QStringLiteral(
        "Использование: trainer [/info]\n"
        "               trainer --screenshots ПАПКА\n"
        "               trainer --worksheet ЗАДАНИЕ [--level УРОВЕНЬ] [--count ЧИСЛО] "
        "[--answers] --pdf ФАЙЛ\n"
        "Тренажёр счёта для младших школьников.\n\n"
        "  /info                 первым параметром: задания 1 и 2 пишут в журнал каждый "
        "проверенный пример\n");
    for (const TOption& option : Options()) {
        if (option.hidden)
            continue;
        QStringList names;
        for (const QString& name : option.names)
            names << Dashes(name);
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            left += u' ' + option.valueName;
        // The negative width pads on the right: two spaces, 21 characters and one space put each
        // description at the same column as that of /info above. A longer left part would push its
        // own description to the right.
        text += QStringLiteral("  %1 %2\n").arg(left, -21).arg(option.description);
    }
    return text;
}

QString VersionText()
{
    // The literals are joined at compile time, so TRAINER_VERSION has to be a macro that expands
    // to a quoted string.
    return QStringLiteral("trainer " TRAINER_VERSION "\n");
}

} // namespace cmdline
