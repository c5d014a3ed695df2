// Start-up: the five screens from the real content, their handlers, and the screenshot mode.
#include "DatPack.h"
#include "RunProgram.h"
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "uGame4.h"
#include "uMain.h"
#include "uNewPlayer.h"
#include "uTableNum.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Makes one screen by itself, without TScreens. Index 0 is the menu, 1 to 3 are the exercises, and
// any other value, not just 4, gives the fourth exercise. The caller owns the form.
std::unique_ptr<TSkForm> MakeScreen(int index)
{
    switch (index) {
    case 0:
        return std::make_unique<TfrmMain>();
    case 1:
        return std::make_unique<TfrmTask1>();
    case 2:
        return std::make_unique<TfrmTask2>();
    case 3:
        return std::make_unique<TfrmTask3>();
    default:
        return std::make_unique<TfrmTask4>();
    }
}

// Finds the builder by trying the five classes in turn. Another form, or a null pointer, matches
// none of the casts and gives nullptr; the cases below use the result unchecked, so they must pass
// one of the five.
TSkStract* Builder(TSkForm* form)
{
    if (auto* f = qobject_cast<TfrmMain*>(form))
        return f->Screen();
    if (auto* f = qobject_cast<TfrmTask1*>(form))
        return f->Screen();
    if (auto* f = qobject_cast<TfrmTask2*>(form))
        return f->Screen();
    if (auto* f = qobject_cast<TfrmTask3*>(form))
        return f->Screen();
    if (auto* f = qobject_cast<TfrmTask4*>(form))
        return f->Screen();
    return nullptr;
}

// Both ends are included: the pattern "ed_num%1" from 2 to 6 gives the five names ed_num2 to
// ed_num6. When from is greater than to, the list is empty.
QStringList Indexed(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int k = from; k <= to; ++k)
        names << pattern.arg(k);
    return names;
}

// The real program run in folder with arguments (see RunProgram.h).
int RunProgram(const QStringList& arguments, const QString& folder, const QString& output = {})
{
    // Four arguments with the program's path first, so this calls the overload of RunProgram.h and
    // not itself. TRAINER_BIN_DIR has to be a string literal, because it is joined to "/trainer"
    // at compile time.
    return RunProgram(TRAINER_BIN_DIR "/trainer", arguments, folder, output);
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// for the slot of the same name. The class has no members: every case makes its own fixture or
// temporary folder. What still outlives a case belongs to the process, such as the open archive,
// the current folder and the environment, so cases that depend on these set them themselves.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allScreensBuild_data();
    void allScreensBuild();
    void errorHandlerOfEachScreen_data();
    void errorHandlerOfEachScreen();
    void errorsIgnoredAfterLaterScreens_data();
    void errorsIgnoredAfterLaterScreens();
    void unknownObjects_data();
    void unknownObjects();
    void unknownCommands_data();
    void unknownCommands();
    void screenshotsOfEveryScreen_data();
    void screenshotsOfEveryScreen();
    void startsAgainAndAgain();
    void commandLineAnswers_data();
    void commandLineAnswers();
    void withoutContent();
    void screenWithoutStructure_data();
    void screenWithoutStructure();
    void menuWithoutUsableStructure_data();
    void menuWithoutUsableStructure();
    void laterScreenWithoutStructure_data();
    void laterScreenWithoutStructure();
    void exerciseWithoutStructureNotOpened();
};

void TestStartup::allScreensBuild_data()
{
    // The same expectations run for both sources, so a screen has to come out the same whether its
    // files are packed or lie loose on the disk.
    QTest::addColumn<ScreensFixture::Source>("source");
    QTest::newRow("from interface.dat") << ScreensFixture::Source::Archive;
    QTest::newRow("from the disk, no archive") << ScreensFixture::Source::Disk;
}

void TestStartup::allScreensBuild()
{
    QFETCH(ScreensFixture::Source, source);
    ScreensFixture fixture(source);
    QTemporaryDir elsewhere;
    // Starts from a foreign folder, so the check of the current folder below can pass only if
    // building TScreens moved the program to its own folder.
    QDir::setCurrent(elsewhere.path());

    TScreens screens;

    QCOMPARE(Shown(fixture.platform), QStringList());
    // programFolder() ends with a slash and currentPath() does not, hence the one added here.
    QCOMPARE(QDir::currentPath() + u'/', fixture.platform.system.programFolder());
    const QList<TSkForm*> expected = {frmMain(), frmTask1(), frmTask2(), frmTask3(), frmTask4()};
    // The order counts as well: titles and names below are matched to the forms by index.
    QCOMPARE(screens.forms(), expected);
    const QStringList titles = {u"Тренажёр счёта"_qs, u"Поставь знаки"_qs, u"Расставь скобки"_qs,
                                u"Быстрый счёт"_qs, u"Счёт в уме"_qs};
    // Controls that must exist under these names on the form of the same index. The series from 2
    // to 6 stand for the five places between six numbers, so there is no ed_num1 or lb_com1 to
    // look for.
    const QList<QStringList> names = {
        {u"but_task1"_qs, u"but_task2"_qs, u"but_task3"_qs, u"but_task4"_qs, u"html"_qs},
        Indexed(u"lb_num%1"_qs, 1, 6) + Indexed(u"ed_num%1"_qs, 2, 6) +
            QStringList{u"lb_rez"_qs, u"lb_message"_qs, u"but_help"_qs, u"track_num"_qs,
                        u"lb_number"_qs},
        Indexed(u"lb_num%1"_qs, 1, 6) + Indexed(u"lb_com%1"_qs, 2, 6) +
            QStringList{u"lb_rez"_qs, u"lb_message"_qs, u"but_help"_qs, u"track_num"_qs,
                        u"lb_number"_qs},
        {u"lb_numb"_qs, u"lb_answer"_qs, u"lb_error"_qs, u"lb_answer_all"_qs, u"lb_time"_qs,
         u"lb_message"_qs, u"but_help"_qs, u"track_num"_qs, u"lb_number"_qs},
        {u"ed_input"_qs, u"lb_answer"_qs, u"lb_error"_qs, u"track_num"_qs, u"lb_number"_qs},
    };
    for (int i = 0; i < expected.size(); ++i) {
        TSkForm* form = expected.at(i);
        QCOMPARE(form->windowTitle(), titles.at(i));
        QCOMPARE(form->size(), QSize(870, 640));
        for (const QString& name : names.at(i))
            QVERIFY2(Builder(form)->FindControl(name), qPrintable(name));
        // Building the screens must not show them; a form that appeared during construction would
        // fail here.
        QVERIFY(!form->isVisible());
    }
    // The table and the field must be children of their forms: a Qt parent deletes its children,
    // so they live exactly as long as the screen does.
    QVERIFY(frmTask3()->Table() && frmTask3()->Table()->parent() == frmTask3());
    QVERIFY(frmTask4()->Field() && frmTask4()->Field()->parent() == frmTask4());
    QCOMPARE(frmTask4()->Field()->size(), QSize(600, 540));
}

void TestStartup::errorHandlerOfEachScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("crashReport");
    // The menu and exercise 1 leave a handler that reports the error; exercises 2 to 4 leave one
    // that stays silent.
    QTest::newRow("main menu") << 0 << true;
    QTest::newRow("exercise 1") << 1 << true;
    QTest::newRow("exercise 2") << 2 << false;
    QTest::newRow("exercise 3") << 3 << false;
    QTest::newRow("exercise 4") << 4 << false;
}

void TestStartup::errorHandlerOfEachScreen()
{
    QFETCH(int, screen);
    QFETCH(bool, crashReport);
    ScreensFixture fixture;
    // The form has to stay alive until the end of the case: building it is what sets the error
    // handling that the throw below meets.
    const auto form = MakeScreen(screen);
    // Drops whatever building the form has shown, so that the counts below are about the thrown
    // error alone.
    fixture.platform.dialogs.clear();

    // RunGuarded catches the error and returns false for it. Whether the user is told is up to the
    // handler, which is what the rest of the case looks at.
    QVERIFY(!TApplication::RunGuarded([] { throw TError(QStringLiteral("Сбой при создании")); }));

    const QStringList errors = fixture.platform.dialogs.texts(RecordingDialogs::Kind::Error);
    QCOMPARE(errors.size(), crashReport ? 1 : 0);
    if (crashReport) {
        // The report starts with the error's own text and a line break, then names the file it has
        // created.
        QVERIFY(errors.first().startsWith(u"Сбой при создании\r\n"_qs));
        QVERIFY(errors.first().contains(u"Создан файл: "_qs));
    }
    // Counts the dialogs of all kinds: if it equals the number of errors, no message or question
    // of another kind came along.
    QCOMPARE(fixture.platform.dialogs.texts().size(), errors.size());
}

void TestStartup::errorsIgnoredAfterLaterScreens_data()
{
    QTest::addColumn<QStringList>("opened");
    for (const QString& name : TScreens::ScreenNames())
        QTest::newRow(qPrintable(name)) << QStringList{name};
    QTest::newRow("new player") << QStringList{u"new player"_qs};
    QTest::newRow("rename") << QStringList{u"rename"_qs};
    // Opens everything in a single run, to show that one screen's handler does not stay behind
    // when the next is opened.
    QTest::newRow("all, one after another")
        << TScreens::ScreenNames() + QStringList{u"new player"_qs, u"rename"_qs};
}

void TestStartup::errorsIgnoredAfterLaterScreens()
{
    // Every screen opened after start-up is built under the crash report; once it stands, an
    // error is ignored again, as after start-up.
    QFETCH(QStringList, opened);
    ScreensFixture fixture;
    TScreens screens;
    for (const QString& name : opened) {
        if (name == u"new player"_qs || name == u"rename"_qs) {
            // The dialog runs its own event loop and the call below does not return until it
            // closes. The closing must therefore be queued first; the zero timer fires once that
            // loop is running. Without it the test would hang.
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<TSkForm*>(QApplication::activeModalWidget()))
                    dialog->CloseModal(0);
            });
            // Closed with 0, both questions must come back as refused, so no player is added or
            // renamed.
            QVERIFY(name == u"rename"_qs
                        ? !AskRenamePlayer(screens.players(), screens.players().current())
                        : !AskNewPlayer(screens.players()));
        } else {
            QVERIFY(screens.screen(name));
        }
        // Clears after each opening, so a failure in the row that opens everything is put down to
        // the right name.
        fixture.platform.dialogs.clear();
        QVERIFY(!TApplication::RunGuarded([] { throw TError(u"Сбой после открытия"_qs); }));
        // The crash report would show its dialog.
        QVERIFY2(Shown(fixture.platform).isEmpty(), qPrintable(name));
    }
}

void TestStartup::unknownObjects_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("made"); // the class created, or empty
    QTest::addColumn<QStringList>("shown");
    const QStringList gizmo = {u"Неизвестный контрол:Gizmo"_qs};
    // A type that no screen knows gives the same message on all five, with the type as it was
    // written.
    for (int i = 0; i < 5; ++i)
        QTest::addRow("screen %d, unknown type", i) << i << "Gizmo" << QString() << gizmo;
    QTest::newRow("exercise 3 makes its table") << 3 << "table"
                                                << "TTableNum" << QStringList();
    QTest::newRow("exercise 4 makes its field") << 4 << "pole"
                                                << "TGamePole" << QStringList();
    // The same word that makes the field on exercise 4 is an unknown type on exercise 3: the
    // special types belong to the single screen and not to the shared builder.
    QTest::newRow("the field only on exercise 4")
        << 3 << "pole" << QString() << QStringList{u"Неизвестный контрол:pole"_qs};
}

void TestStartup::unknownObjects()
{
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, made);
    QFETCH(QStringList, shown);
    ScreensFixture fixture;
    const auto form = MakeScreen(screen);
    fixture.platform.dialogs.clear();
    // The widgets there before the call; what MakeObject adds is found by comparing with this
    // list.
    const QList<QWidget*> before = form->findChildren<QWidget*>();

    const QWidget* result =
        Builder(form.get())
            ->MakeObject(form->pages()->currentWidget(), name, QStringLiteral("gadget"));

    QVERIFY(!result); // never a container: the builder builds no children for it
    QCOMPARE(Shown(fixture.platform), shown);
    QList<QWidget*> added;
    // Counts direct children of the form only, so child widgets inside a new control do not raise
    // the number. It also shows that the new control hangs on the form itself, although the
    // current page is what was passed in.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!before.contains(w) && w->parent() == form.get())
            added << w;
    QCOMPARE(added.size(), made.isEmpty() ? 0 : 1);
    if (!made.isEmpty())
        QCOMPARE(added.first()->metaObject()->className(), made.toLatin1());
}

void TestStartup::unknownCommands_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("main menu: nothing") << 0 << "task9*1" << QStringList();
    // The message holds the bare command in lower case, without its argument: "Test_Input*5" is
    // reported as "test_input".
    QTest::newRow("exercise 1") << 1 << u"Test_Input*5"_qs << QStringList{u"test_input"_qs};
    // Two commands joined by "//": just the unknown first one is reported, and new_game adds no
    // message of its own.
    QTest::newRow("exercise 2") << 2 << u"jump//new_game"_qs << QStringList{u"jump"_qs};
    QTest::newRow("exercise 3") << 3 << u"run_test"_qs << QStringList{u"run_test"_qs};
    QTest::newRow("exercise 4") << 4 << u"need_help"_qs << QStringList{u"need_help"_qs};
}

void TestStartup::unknownCommands()
{
    QFETCH(int, screen);
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    ScreensFixture fixture;
    const auto form = MakeScreen(screen);
    fixture.platform.dialogs.clear();

    Builder(form.get())->RunAction(command);

    QCOMPARE(Shown(fixture.platform), shown);
    // An unknown command must not bring up the window either.
    QVERIFY(!form->isVisible());
}

void TestStartup::screenshotsOfEveryScreen_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute folder") << false;
    // The program works in its own folder; a relative folder is still the caller's.
    QTest::newRow("relative folder") << true;
}

void TestStartup::screenshotsOfEveryScreen()
{
    QFETCH(bool, relative);
    QTemporaryDir shots;
    // The program is started in the folder shots, so the relative name "pictures" has to end up
    // below it, as shots/pictures.
    QCOMPARE(RunProgram({QStringLiteral("--screenshots"),
                         relative ? QStringLiteral("pictures") : shots.path()},
                        shots.path()),
             0);
    for (const char* name : {"main", "task1", "task2", "task3", "task4", "stickers"}) {
        const QImage picture(shots.filePath((relative ? QStringLiteral("pictures/") : QString()) +
                                            QString::fromLatin1(name) + u".png"_qs));
        // A picture that is missing or unreadable loads as a null image of size 0 by 0, so this
        // one comparison also proves that the file was written.
        QCOMPARE(picture.size(), QSize(870, 640));
    }
}

void TestStartup::startsAgainAndAgain()
{
    // The quickest whole start there is, a few times over. A second thread that calls Qt before
    // the application object exists makes Qt take that thread for the main one: it says so, and
    // now and then the start crashes. Under the CI's thread sanitizer, which slows the main
    // thread, that happens in every other start; the sanitizer itself ends a run on a race in our
    // own code.
    QTemporaryDir folder;
    const QString said = folder.filePath(u"said.txt"_qs);
    for (int run = 0; run < 10; ++run) {
        // A new name for each run; with a shared one, the size check could pass on the sheet of an
        // earlier run.
        const QString pdf = folder.filePath(u"sheet%1.pdf"_qs.arg(run));
        // Removes the previous run's output, so the text searched below can come from this run
        // alone.
        QFile::remove(said);
        QCOMPARE(RunProgram({u"--worksheet"_qs, u"1"_qs, u"--level"_qs, u"3"_qs, u"--count"_qs,
                             u"1"_qs, u"--pdf"_qs, pdf},
                            folder.path(), said),
                 0);
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing sheet
        // as well as an empty one.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QFile file(said);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QVERIFY2(!text.contains(u"main() thread"_qs) && !text.contains(u"ThreadSanitizer"_qs),
                 qPrintable(text));
    }
}

void TestStartup::withoutContent()
{
    // No archive and no files: one message, and no screen at all (the program then ends).
    ScopedPlatform platform;
    CloseArchive(); // left open by the screens of earlier cases
    TScreens screens;
    QVERIFY(!screens.main());
    const QStringList shown = Shown(platform);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(
                 u"Не удалось прочитать файл структуры struct_main.txt: его нет ни в архиве"_qs),
             qPrintable(shown.first()));
    // The message must name the folder that was searched. The last character, the slash, is cut
    // off so that the check holds however the message ends the path.
    QVERIFY2(shown.first().contains(platform.system.programFolder().chopped(1)),
             qPrintable(shown.first()));
}

void TestStartup::screenWithoutStructure_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("file");
    for (int i = 1; i < 5; ++i)
        QTest::addRow("exercise %d", i) << i << u"struct_task%1.txt"_qs.arg(i);
}

void TestStartup::screenWithoutStructure()
{
    // The screen says once that its file is missing; its look-ups of controls say nothing more.
    QFETCH(int, screen);
    QFETCH(QString, file);
    // Content from the disk, as a single file can be taken away there while the rest stays.
    ScreensFixture fixture(ScreensFixture::Source::Disk);
    QVERIFY(QFile::remove(fixture.platform.system.programFolder() + file));
    const auto form = MakeScreen(screen);
    const QStringList shown = Shown(fixture.platform);
    // Exactly one message: the look-ups that fail afterwards, for want of controls, must stay
    // silent.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(u"Не удалось прочитать файл структуры "_qs + file),
             qPrintable(shown.first()));
}

namespace {

// Takes "missing", "empty" or "garbage"; any other word acts like "empty". A check that fails in
// here marks the test as failed but returns from this function only, and the calling case goes on.
void Spoil(const QString& path, const QString& how)
{
    QFile file(path);
    if (how == u"missing"_qs) {
        QVERIFY(file.remove());
        return;
    }
    // Truncate alone already makes the "empty" file; only "garbage" writes anything after it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (how == u"garbage"_qs) {
        QByteArray bytes;
        // The bytes follow a fixed formula, so every run gets the same garbage: the first is 13,
        // the second (7919 + 13) % 251 = 151. The formula passes through all values from 0 to 250,
        // so '[' would turn up too; it is replaced by 'x' and the file holds none.
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 7919 + 13) % 251 == '[' ? 'x' : (i * 7919 + 13) % 251);
        file.write(bytes);
    }
}

} // namespace

void TestStartup::menuWithoutUsableStructure_data()
{
    // "missing" is no row here, because a file that cannot be read gives a different message, the
    // one checked in withoutContent.
    QTest::addColumn<QString>("how");
    QTest::newRow("empty") << u"empty"_qs;
    QTest::newRow("garbage") << u"garbage"_qs;
}

void TestStartup::menuWithoutUsableStructure()
{
    // Read, but with nothing to build: told once, like a missing file, and no screen at all (the
    // program then ends with status 1).
    QFETCH(QString, how);
    ScreensFixture fixture(ScreensFixture::Source::Disk);
    // An archive still open from an earlier case could supply the good file, and the spoilt one on
    // the disk would go unnoticed.
    CloseArchive();
    Spoil(fixture.platform.system.programFolder() + u"struct_main.txt"_qs, how);
    TScreens screens;
    QVERIFY(!screens.main());
    QCOMPARE(Shown(fixture.platform),
             QStringList{u"Нету данных в struct_main.txt. Это безусловно End..."_qs});
}

void TestStartup::laterScreenWithoutStructure_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    // Must stand in the order of the first four names of TScreens::ScreenNames(), since both lists
    // are read with the same index. Two ways of spoiling for each of the four files make eight
    // rows.
    const QStringList files = {u"struct_help.txt"_qs, u"struct_worksheets.txt"_qs,
                               u"struct_stickers.txt"_qs, u"struct_progress.txt"_qs};
    for (int i = 0; i < files.size(); ++i)
        for (const QString& how : {u"missing"_qs, u"empty"_qs})
            QTest::addRow("%s, %s", qPrintable(TScreens::ScreenNames().at(i)), qPrintable(how))
                << TScreens::ScreenNames().at(i) << files.at(i) << how;
}

void TestStartup::laterScreenWithoutStructure()
{
    // Its one message, and no empty window: the menu is not left for it.
    QFETCH(QString, screen);
    QFETCH(QString, file);
    QFETCH(QString, how);
    ScreensFixture fixture(ScreensFixture::Source::Disk);
    CloseArchive();
    Spoil(fixture.platform.system.programFolder() + file, how);
    TScreens screens;
    // The menu must still come up: the file of a later screen is not needed until that screen is
    // asked for.
    QVERIFY(screens.main());
    fixture.platform.dialogs.clear();
    QVERIFY(!screens.screen(screen));
    const QStringList shown = Shown(fixture.platform);
    QCOMPARE(shown.size(), 1);
    // Looks for the file's name only, so the same check serves the missing and the empty file,
    // whatever the rest of the message says.
    QVERIFY2(shown.first().contains(file), qPrintable(shown.first()));
}

// An exercise whose file could not be read is not opened as an empty window from the menu: it
// says why, and the menu stays.
void TestStartup::exerciseWithoutStructureNotOpened()
{
    ScreensFixture fixture(ScreensFixture::Source::Disk);
    CloseArchive();
    Spoil(fixture.platform.system.programFolder() + u"struct_task2.txt"_qs, u"missing"_qs);
    TScreens screens;
    // One exercise without its file does not stop the start; the menu is there all the same.
    QVERIFY(screens.main());
    // Drops what was said during the start, so that the one message counted below is the answer to
    // the menu's command.
    fixture.platform.dialogs.clear();
    RHelpAction action;
    action.Command = u"task2"_qs;
    // Hands the command straight to the menu's handler, with no click and no window shown.
    screens.main()->MenuAction(action);
    const QStringList shown = Shown(fixture.platform);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(u"struct_task2.txt"_qs), qPrintable(shown.first()));
    // The form object exists even without its structure; it just must not be visible.
    QVERIFY(!frmTask2()->isVisible());
}

// The command line answers without a window: --help and --version on standard output with 0,
// a wrong option with the reason and the usage on standard error and 2.
void TestStartup::commandLineAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");
    QTest::newRow("--help") << QStringList{u"--help"_qs} << 0 << u"Использование: trainer"_qs;
    QTest::newRow("--version") << QStringList{u"--version"_qs} << 0 << u"trainer "_qs;
    // The misspelt option must be repeated in the answer, so the user can see which word was not
    // understood.
    QTest::newRow("an unknown option")
        << QStringList{u"--kiosc"_qs} << 2 << u"непонятный параметр --kiosc"_qs;
    QTest::newRow("a value missing") << QStringList{u"--screenshots"_qs} << 2 << u"--help"_qs;
}

void TestStartup::commandLineAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    QTemporaryDir folder;
    // Errors go to standard error and the help to standard output, yet all rows read this one
    // file, so RunProgram has to collect both streams in it.
    const QString output = folder.filePath(u"printed.txt"_qs);
    // No display at all: the answer may not need one.
    const QByteArray display = qgetenv("DISPLAY");
    // The environment is inherited by the program started below. With xcb chosen and no DISPLAY,
    // creating a window system connection would fail, so a correct answer shows that none was
    // needed.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DISPLAY");
    const int result = RunProgram(arguments, folder.path(), output);
    // Put back before any check, because a failing QCOMPARE leaves the function at once and later
    // cases would then start programs with the wrong platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    QCOMPARE(result, status);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(printed), qPrintable(text));
}

// The .moc file has to be included below, as the class with Q_OBJECT is declared in this source
// file and not in a header.
SCREENS_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
