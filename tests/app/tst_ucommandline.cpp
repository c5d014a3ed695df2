/*
 * Checks how the arguments become an action, and that the usage text and the manual page agree
 * with the option table. A parse row holds the arguments without the program's name, the expected
 * action, a part of the error message and the info flag. For the last two tests cmdline::Options()
 * is the reference: an option added there has to appear in both texts, unless it is hidden, and
 * then in neither.
 */
#include "uCommandLine.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using TAction = cmdline::TCommandLine::TAction;

class TestUCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void worksheetValues();
    void usageListsEveryShownOption();
    void manualPageDocumentsTheSameOptions();
};

void TestUCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("error"); // a part of the message, for an error
    QTest::addColumn<bool>("info");

    // The defaults stand for the usual case, no message and no info flag, so a row names only what
    // differs.
    const auto row = [](const char* name, QStringList args, TAction action, QString error = {},
                        bool info = false) {
        QTest::newRow(name) << args << int(action) << error << info;
    };
    row("nothing: the window", {}, TAction::Run);
    // /info counts only in the first place, in small or capital letters, and leaves the action at
    // Run. Behind another option it is an unknown parameter, as the third of these rows shows.
    row("/info first", {u"/info"_s}, TAction::Run, {}, true);
    row("/info in capitals", {u"/INFO"_s}, TAction::Run, {}, true);
    row("/info not first", {u"--bench-startup"_s, u"/info"_s}, TAction::Error,
        u"непонятный параметр /info"_s);
    row("--help", {u"--help"_s}, TAction::Help);
    row("-h", {u"-h"_s}, TAction::Help);
    // The sheet asked for here has no --pdf, an error by itself, and still --help wins.
    row("--help wins over the rest", {u"--worksheet"_s, u"1"_s, u"--help"_s}, TAction::Help);
    row("--version", {u"--version"_s}, TAction::Version);
    row("-v", {u"-v"_s}, TAction::Version);
    row("an unknown option", {u"--fulscreen"_s}, TAction::Error,
        u"непонятный параметр --fulscreen"_s);
    row("an unknown word", {u"tasks"_s}, TAction::Error, u"непонятный параметр tasks"_s);
    // The values offscreen and fusion have to be passed over together with their options: a bare
    // word is an error, as "tasks" above.
    row("Qt's own options pass", {u"-platform"_s, u"offscreen"_s, u"-style"_s, u"fusion"_s},
        TAction::Run);
    row("screenshots", {u"--screenshots"_s, u"shots"_s}, TAction::Screenshots);
    row("screenshots without a folder", {u"--screenshots"_s}, TAction::Error, u"нужна папка"_s);
    row("a worksheet", {u"--worksheet"_s, u"2"_s, u"--pdf"_s, u"a.pdf"_s}, TAction::Worksheet);
    row("a worksheet without a file", {u"--worksheet"_s, u"2"_s}, TAction::Error,
        u"не указан файл (--pdf)"_s);
    // A number that is missing and one that cannot be read give the same message, here and in the
    // next row.
    row("a worksheet's number missing", {u"--pdf"_s, u"a.pdf"_s, u"--worksheet"_s}, TAction::Error,
        u"после --worksheet нужен номер задания"_s);
    row("a worksheet's number not a number", {u"--worksheet"_s, u"два"_s, u"--pdf"_s, u"a.pdf"_s},
        TAction::Error, u"после --worksheet нужен номер задания"_s);
    row("a level not a number",
        {u"--worksheet"_s, u"1"_s, u"--level"_s, u"x"_s, u"--pdf"_s, u"a.pdf"_s}, TAction::Error,
        u"после --level нужен номер уровня"_s);
    row("a file missing at the end", {u"--worksheet"_s, u"1"_s, u"--pdf"_s}, TAction::Error,
        u"после --pdf нужно имя файла"_s);
    row("a sheet's option without a sheet", {u"--level"_s, u"3"_s}, TAction::Error,
        u"--level нужен только вместе с --worksheet"_s);
    // Each request is complete by itself, so the error can come only from having both.
    row("pictures and a sheet at once",
        {u"--screenshots"_s, u"s"_s, u"--worksheet"_s, u"1"_s, u"--pdf"_s, u"a.pdf"_s},
        TAction::Error, u"нельзя дать вместе"_s);
}

void TestUCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, error);
    QFETCH(bool, info);
    // The first element is the program's name, so the row's own arguments start at index 1.
    const cmdline::TCommandLine line = cmdline::Parse(QStringList{u"trainer"_s} + arguments);
    QCOMPARE(int(line.action), action);
    // Any message contains an empty text, so a row that expects no error compares the whole
    // message instead.
    if (error.isEmpty())
        QCOMPARE(line.error, QString());
    else
        QVERIFY2(line.error.contains(error), qPrintable(line.error));
    QCOMPARE(line.info, info);
}

void TestUCommandLine::worksheetValues()
{
    const cmdline::TCommandLine line =
        cmdline::Parse({u"trainer"_s, u"--worksheet"_s, u"3"_s, u"--level"_s, u"4"_s, u"--count"_s,
                        u"99999999999"_s, u"--answers"_s, u"--pdf"_s, u"лист.pdf"_s});
    QCOMPARE(int(line.action), int(TAction::Worksheet));
    QCOMPARE(line.exercise, 3);
    QCOMPARE(line.level, std::optional<int>(4));
    // Too large for the program: the end of the range, refused later as any number out of range.
    QCOMPARE(line.count, std::optional<int>(std::numeric_limits<int>::max()));
    QVERIFY(line.answers);
    QCOMPARE(line.pdf, u"лист.pdf"_s);
    // Left out, the level and the count are not made up here.
    const cmdline::TCommandLine bare =
        cmdline::Parse({u"trainer"_s, u"--worksheet"_s, u"1"_s, u"--pdf"_s, u"a.pdf"_s});
    QCOMPARE(bare.level, std::nullopt);
    QCOMPARE(bare.count, std::nullopt);
    QVERIFY(!bare.answers);
}

void TestUCommandLine::usageListsEveryShownOption()
{
    const QString usage = cmdline::UsageText();
    for (const cmdline::TOption& option : cmdline::Options()) {
        // The last of an option's names is the long one, kept without its dashes.
        const QString name = u"--"_s + option.names.constLast();
        QCOMPARE(usage.contains(name), !option.hidden);
    }
}

// The manual page is written by hand from the same list: every option --help shows, and no
// option the program does not take.
void TestUCommandLine::manualPageDocumentsTheSameOptions()
{
    QFile page(QStringLiteral(TRAINER_MANUAL_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype options = text.indexOf(u".SH OPTIONS"_s);
    QVERIFY(options >= 0);
    // The section ends at the next heading. The search for it starts one character on, or it would
    // find the same heading again; with headings at 500 and 900, mid takes 400 characters.
    const QString section = text.mid(options, text.indexOf(u".SH "_s, options + 1) - options);
    // Each option is named on a bold line (.B, .BI, .BR) as \-\-name.
    QSet<QString> documented;
    // In the page's source a backslash stands before each dash, so the pattern asks for both:
    // \-\-help gives "help".
    const QRegularExpression name(uR"(\\-\\-([a-z-]+))"_s);
    for (const QString& line : section.split(u'\n')) {
        if (!line.startsWith(u".B"_s))
            continue;
        // One bold line may name several options, so every match on it is taken.
        for (auto it = name.globalMatch(line); it.hasNext();)
            documented.insert(it.next().captured(1));
    }
    QSet<QString> shown;
    for (const cmdline::TOption& option : cmdline::Options()) {
        if (!option.hidden)
            shown.insert(option.names.constLast());
    }
    // Sets have no order, so the page may list the options in its own; a name missing on either
    // side fails.
    QCOMPARE(documented, shown);
    // /info has no dashes and the pattern above passes it by, so it is looked for separately.
    QVERIFY(section.contains(u".B /info"_s));
}

QTEST_GUILESS_MAIN(TestUCommandLine)
#include "tst_ucommandline.moc"
