// The sticker album and its announcements: the strip shows earned stickers in colour and the
// rest grey, a pick shows the sticker's name and rule, the picture's menu reaches the image, a
// click opens the viewer; the exercises and the worksheets announce a new sticker once.
#include "DatPack.h"
#include "PakIniFile.h"
#include "PictureWindow.h"
#include "PrintViewer.h"
#include "ScreensFixture.h"
#include "TListImg.h"
#include "controls/TSkImage.h"
#include "rules/uPlayers.h"
#include "rules/uStickers.h"
#include "skPopMenu.h"
#include "uGame4.h"
#include "uTask1.h"
#include "uTask3.h"
#include "uTask4.h"
#include "uWorksheets.h"
#include "ui/uStickers.h"

#include <QImage>
#include <QMenu>
#include <QMovie>
#include <QPrinter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString Earned = TStickerBook::DefaultGroup() + u"\\Earned"_s;

QString Name(const QString& id)
{
    return FindSticker(id)->name;
}

// The print dialog answered by the test: a PDF file, or cancelled.
class PdfPrintDialog : public IPrintDialog
{
public:
    bool exec(QPrinter& printer, TPrintRange&) override
    {
        ++calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return accept;
    }
    QString file;
    bool accept = true;
    int calls = 0;
};

} // namespace

class TestStickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionsAreTheNames();
    void stripShowsEarnedInColour();
    void pickShowsNameAndRule_data();
    void pickShowsNameAndRule();
    void albumFollowsTheBook();
    void menuReachesThePicture();
    void clickShowsTheViewer();
    void exerciseAnnouncesNewSticker();
    void noteOpensTheAlbum();
    void helpedAnswerEarnsNothing();
    void quickCountRounds();
    void gameRecordOnlyWhenOneStood();
    void nothingFellWhenTheGameIsOver_data();
    void nothingFellWhenTheGameIsOver();
    void worksheetPrinted_data();
    void worksheetPrinted();

private:
    TfrmStickers& album() { return *qobject_cast<TfrmStickers*>(m_screens->screen(u"stickers"_s)); }
    TSkStract& albumScreen() { return *album().Screen(); }
    TListImg& strip() { return *albumScreen().Find<TListImg>(u"list_stickers"_s); }
    TSkImage& picture() { return *albumScreen().Find<TSkImage>(u"img_sticker"_s); }
    // One right answer of exercise 1: numbers 2 and 3, target 5, the sign "+".
    void answerSigns(const QString& sign);

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

void TestStickers::init()
{
    m_fixture = std::make_unique<ScreensFixture>();
    // Two stickers earned before this run.
    platform().settings.setValue(Earned, u"first_signs"_s, u"2024-03-10"_s);
    platform().settings.setValue(Earned, u"hundred"_s, u"2024-03-12"_s);
    m_screens = std::make_unique<TScreens>();
    QVERIFY(m_screens->screen(u"stickers"_s));
    QCOMPARE(Shown(platform()), QStringList());
}

void TestStickers::cleanup()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestStickers::captionsAreTheNames()
{
    // The viewer's caption of each large picture, in colour and grey.
    for (const TSticker& sticker : Stickers()) {
        for (bool earned : {true, false}) {
            QString cap = StickerPicture(sticker.id, earned, false);
            cap.replace(u".png"_s, u".cap"_s);
            QVERIFY2(ArchiveFileExists(cap), qPrintable(cap));
            const QString first = LoadText(cap).split(u'\n').first().trimmed();
            QVERIFY2(first.startsWith(sticker.name), qPrintable(cap));
        }
    }
}

void TestStickers::stripShowsEarnedInColour()
{
    TListImg& row = strip();
    QCOMPARE(row.Count(), int(Stickers().size()));
    for (int i = 0; i < row.Count(); ++i) {
        const TSticker& sticker = Stickers().at(i);
        const TListImgItem& item = row.Items().at(i);
        const bool earned = sticker.id == u"first_signs" || sticker.id == u"hundred";
        QVERIFY2(
            item.picture.endsWith(sticker.id + (earned ? u"_small.png"_s : u"_small_grey.png"_s)),
            qPrintable(item.picture));
        QCOMPARE(StickerOfPicture(item.name), sticker.id);
        QCOMPARE(item.hint, sticker.name);
    }
    QCOMPARE(Caption(albumScreen(), u"lb_count"_s), u"Собрано: 2 из 20"_s);
    // The album opens at the first sticker earned, in colour.
    QCOMPARE(album().Current(), u"first_signs"_s);
    QCOMPARE(picture().FileName(), u"dat\\stickers\\first_signs.png"_s);
    QVERIFY(!picture().Picture().isNull());
}

void TestStickers::pickShowsNameAndRule_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("when");
    QTest::newRow("earned") << u"hundred"_s << u"dat\\stickers\\hundred.png"_s
                            << u"Получена 12.03.2024"_s;
    QTest::newRow("not yet") << u"brackets_top"_s << u"dat\\stickers\\brackets_top_grey.png"_s
                             << u"Ещё не получена"_s;
}

void TestStickers::pickShowsNameAndRule()
{
    QFETCH(QString, id);
    QFETCH(QString, file);
    QFETCH(QString, when);
    TListImg& row = strip();
    int index = -1;
    for (int i = 0; i < row.Count(); ++i) {
        if (StickerOfPicture(row.Items().at(i).name) == id)
            index = i;
    }
    QVERIFY(index >= 0);
    // As a click on the item picks it.
    row.Select(row.Items().at(index).name);
    QCOMPARE(row.SelectedIndex(), index);
    QCOMPARE(album().Current(), id);
    QCOMPARE(Caption(albumScreen(), u"lb_name"_s), FindSticker(id)->name);
    QCOMPARE(Caption(albumScreen(), u"lb_rule"_s), FindSticker(id)->rule);
    QCOMPARE(Caption(albumScreen(), u"lb_when"_s), when);
    QCOMPARE(picture().FileName(), file);
    // The Right key goes on to the next sticker.
    row.KeyDown(Qt::Key_Right);
    QCOMPARE(album().Current(), Stickers().at(index + 1).id);
    QCOMPARE(Caption(albumScreen(), u"lb_name"_s), Stickers().at(index + 1).name);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestStickers::albumFollowsTheBook()
{
    album().Select(u"first_catch"_s);
    QCOMPARE(picture().FileName(), u"dat\\stickers\\first_catch_grey.png"_s);
    QVERIFY(!m_screens->stickers().Answered(4, 1, true).isEmpty());
    // Shown again, the album shows the book as it stands, at the same sticker.
    album().show();
    QCOMPARE(Caption(albumScreen(), u"lb_count"_s), u"Собрано: 3 из 20"_s);
    QCOMPARE(album().Current(), u"first_catch"_s);
    QCOMPARE(picture().FileName(), u"dat\\stickers\\first_catch.png"_s);
    const int index = int(std::find_if(Stickers().cbegin(), Stickers().cend(),
                                       [](const TSticker& s) { return s.id == u"first_catch"; }) -
                          Stickers().cbegin());
    QVERIFY(strip().Items().at(index).picture.endsWith(u"first_catch_small.png"_s));
    QCOMPARE(strip().SelectedIndex(), index);
    album().hide();
}

void TestStickers::menuReachesThePicture()
{
    album().Select(u"hundred"_s);
    auto* menu = albumScreen().Find<TSkPopMenu>(u"menu_sticker"_s);
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->text().remove(u'&'), u"Сохранить…"_s);

    QTemporaryDir dir;
    const QString saved = dir.filePath(u"наклейка.jpg"_s);
    platform().dialogs.setSaveFileName(saved);
    items.at(0)->trigger();
    QCOMPARE(platform().dialogs.texts(RecordingDialogs::Kind::SaveFile).size(), 1);
    platform().dialogs.clear();
    const QImage written(saved);
    QCOMPARE(written.size(), QSize(320, 320));

    items.at(2)->trigger();
    QCOMPARE(platform().system.wallpapers().size(), 1);

    // Printing goes through the print preview of the picture.
    bool previewed = false;
    WhenModal([&previewed](TSkForm* form) {
        previewed = true;
        form->CloseModal(1);
    });
    items.at(1)->trigger();
    QTRY_VERIFY(previewed);
    QCOMPARE(Shown(platform()), QStringList());
}

void TestStickers::clickShowsTheViewer()
{
    QString shownBase = u"-"_s;
    QString shownPicture;
    const TPictureWindowEntry previous =
        SetPictureWindowEntry([&](const QString& base, const QString& file) {
            shownBase = base;
            shownPicture = file;
        });
    album().Select(u"hundred"_s);
    album().show();
    QVERIFY(QTest::qWaitForWindowExposed(&album()));
    QTest::mouseClick(&picture(), Qt::LeftButton, {}, picture().rect().center());
    QCOMPARE(shownPicture, u"dat\\stickers\\hundred.png"_s);
    QVERIFY(shownBase.isEmpty()); // the program folder
    // A sticker not earned yet shows its grey picture.
    album().Select(u"all_four"_s);
    albumScreen().RunAction(u"sticker_zoom"_s);
    QCOMPARE(shownPicture, u"dat\\stickers\\all_four_grey.png"_s);
    SetPictureWindowEntry(previous);
    album().hide();
}

void TestStickers::answerSigns(const QString& sign)
{
    TfrmTask1& task = *frmTask1();
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0});
    task.Level()->setValue(2);
    task.NewGame();
    Find<TSkEditBox>(*task.Screen(), u"ed_num2"_s)->setText(sign);
    task.RunTest();
}

void TestStickers::exerciseAnnouncesNewSticker()
{
    TfrmTask1& task = *frmTask1();
    task.show();
    task.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&task));
    TStickerNote& note = *task.StickerNote();
    QWidget* panel = task.Screen()->FindControl(u"panel_sticker"_s);
    QVERIFY(panel && panel->isHidden());

    // first_signs was earned before: the first right answer here earns nothing new.
    answerSigns(u"+"_s);
    QCOMPARE(task.Rules().message().name, u"good_test"_s);
    QCOMPARE(note.shown(), QString());
    QVERIFY(panel->isHidden());

    // Six numbers: the hardest level. The solution's signs are all "+".
    platform().random.setSequence({2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0});
    task.Level()->setValue(6);
    task.NewGame();
    for (int k = 2; k <= 6; ++k)
        Find<TSkEditBox>(*task.Screen(), u"ed_num%1"_s.arg(k))->setText(u"+"_s);
    task.RunTest();
    QCOMPARE(task.Rules().message().name, u"good_test"_s);
    QCOMPARE(note.shown(), u"signs_top"_s);
    QVERIFY(panel->isVisible());
    QCOMPARE(Caption(*task.Screen(), u"lb_sticker"_s),
             u"Новая наклейка: "_s + Name(u"signs_top"_s) + u'!');
    // Its animation plays while it is seen, and only then.
    auto* gif = qobject_cast<QLabel*>(task.Screen()->FindControl(u"gif_sticker"_s));
    QVERIFY(gif && gif->movie());
    QCOMPARE(gif->movie()->state(), QMovie::Running);
    // The note takes no keys (they go on to the next example) and covers none of the
    // exercise's controls.
    QCOMPARE(QApplication::focusWidget(), task.Screen()->FindControl(u"but_new"_s));
    const QRect note_ = QRect(panel->mapTo(&task, QPoint()), panel->size());
    for (const char* name : {"row", "tools", "lb_message", "but_back"}) {
        QWidget* control = task.Screen()->FindControl(QString::fromLatin1(name));
        QVERIFY2(!note_.intersects(QRect(control->mapTo(&task, QPoint()), control->size())), name);
    }
    QVERIFY(m_screens->players().currentFile().value(Earned, u"signs_top"_s).isValid());

    // Its time up, it goes; checking the same problem again announces nothing.
    note.due();
    QVERIFY(panel->isHidden());
    QCOMPARE(gif->movie()->state(), QMovie::Paused);
    task.RunTest();
    QCOMPARE(note.shown(), QString());
    task.hide();
}

void TestStickers::noteOpensTheAlbum()
{
    TfrmTask1& task = *frmTask1();
    task.show();
    QVERIFY(QTest::qWaitForWindowExposed(&task));
    task.StickerNote()->announce({u"first_catch"_s, u"all_four"_s});
    QCOMPARE(task.StickerNote()->shown(), u"first_catch"_s);
    QString opened;
    WhenModal([&opened, this](TSkForm* form) {
        if (form == &album())
            opened = album().Current();
        form->CloseModal(1);
    });
    QTest::mouseClick(task.Screen()->FindControl(u"lb_sticker"_s), Qt::LeftButton);
    QCOMPARE(opened, u"first_catch"_s);
    // The album showed them all: nothing waits after it.
    QVERIFY(task.Screen()->FindControl(u"panel_sticker"_s)->isHidden());
    QCOMPARE(task.StickerNote()->shown(), QString());
    task.hide();
}

void TestStickers::helpedAnswerEarnsNothing()
{
    TfrmTask1& task = *frmTask1();
    platform().random.setSequence({2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0});
    task.Level()->setValue(6);
    task.NewGame();
    task.NeedHelp();
    for (int k = 2; k <= 6; ++k)
        Find<TSkEditBox>(*task.Screen(), u"ed_num%1"_s.arg(k))->setText(u"+"_s);
    task.RunTest();
    QCOMPARE(task.Rules().message().name, u"good_test"_s);
    QCOMPARE(task.StickerNote()->shown(), QString());
    QVERIFY(!m_screens->stickers().earned(u"signs_top"_s));
}

void TestStickers::quickCountRounds()
{
    TfrmTask3& task = *frmTask3();
    TStickerBook& book = m_screens->stickers();
    // Digits 2 and 3 make 1, 5 and 6; the last one found ends the game with a message box.
    auto play = [&](const QList<int>& clicks, bool help, int seconds) {
        task.Level()->setValue(2);
        platform().random.setSequence({2, 3});
        task.NewGame();
        if (help)
            task.NeedHelp();
        for (int i = 0; i < seconds; ++i)
            task.TimerTimer();
        for (int n : clicks) {
            if (n == clicks.last())
                WhenModal([](TSkForm* box) { box->close(); });
            int state = 0;
            task.CellClick(n, state);
        }
        QVERIFY(task.Rules().finished());
    };
    play({5, 6}, true, 10);
    QVERIFY(book.earned(u"first_number"_s));
    QVERIFY(!book.earned(u"all_numbers"_s)); // help found one
    task.StickerNote()->due();
    // All by the child: told once the congratulation is closed. The first record beats none.
    play({1, 5, 6}, false, 10);
    QCOMPARE(task.StickerNote()->shown(), u"all_numbers"_s);
    QVERIFY(!book.earned(u"quick_record"_s));
    task.StickerNote()->due();
    // Faster: a record beaten.
    play({1, 5, 6}, false, 3);
    QCOMPARE(task.StickerNote()->shown(), u"quick_record"_s);
}

void TestStickers::gameRecordOnlyWhenOneStood()
{
    TfrmTask4& task = *frmTask4();
    task.Level()->setValue(1);
    auto solveOne = [&] {
        platform().random.setSequence({0, 12, 7});
        task.Field()->SetClockEnabled(false);
        task.Field()->Tick();
        task.Field()->SubmitAnswer(u"19"_s);
    };
    // The first game: its first example is the first caught, and no record was there to beat.
    task.NewGame();
    task.Field()->SetClockEnabled(false);
    solveOne();
    QCOMPARE(task.StickerNote()->shown(), u"first_catch"_s);
    QVERIFY(!m_screens->stickers().earned(u"game_record"_s));
    // The next game beats the record of one at its second example.
    task.NewGame();
    solveOne();
    QVERIFY(!m_screens->stickers().earned(u"game_record"_s));
    solveOne();
    QVERIFY(m_screens->stickers().earned(u"game_record"_s));
}

void TestStickers::nothingFellWhenTheGameIsOver_data()
{
    QTest::addColumn<QString>("end"); // how the game ends
    QTest::addColumn<bool>("fell");   // one example falls after the tenth is caught
    for (const char* end : {"new game", "speed", "left"}) {
        QTest::addRow("%s, none fell", end) << QString::fromLatin1(end) << false;
        QTest::addRow("%s, one fell after ten", end) << QString::fromLatin1(end) << true;
    }
}

void TestStickers::nothingFellWhenTheGameIsOver()
{
    QFETCH(QString, end);
    QFETCH(bool, fell);
    TfrmTask4& task = *frmTask4();
    TGamePole& field = *task.Field();
    task.Level()->setValue(1);
    task.show();
    task.NewGame();
    field.SetClockEnabled(false);
    for (int i = 0; i < stickers::NothingFell; ++i) {
        field.Tick();
        field.SubmitAnswer(QString::number(field.Model.Items.Get(0).Value));
    }
    QCOMPARE(field.Model.Solved, stickers::NothingFell);
    // Ten caught and none fallen yet: the game is not over, the next one may fall.
    QVERIFY(!m_screens->stickers().earned(u"nothing_fell"_s));
    while (!task.StickerNote()->shown().isEmpty()) // the first catch, told already
        task.StickerNote()->due();
    if (fell) {
        field.Tick();
        field.Model.Items.Get(0).Rect.Top = field.height();
        field.Tick();
        QCOMPARE(field.Model.Missed, 1);
    }
    if (end == u"new game") {
        QTest::mouseClick(task.Screen()->FindControl(u"but_new"_s), Qt::LeftButton);
    } else if (end == u"speed") {
        task.Level()->setValue(2);
    } else {
        task.hide();
        task.Closed();
    }
    QCOMPARE(m_screens->stickers().earned(u"nothing_fell"_s), !fell);
    QCOMPARE(task.StickerNote()->shown() == u"nothing_fell", !fell);
    // The next game starts with nothing caught: the sticker is not given again.
    task.StickerNote()->due();
    task.Level()->setValue(1);
    task.Closed();
    QCOMPARE(task.StickerNote()->shown(), QString());
    task.hide();
}

void TestStickers::worksheetPrinted_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("earned");
    QTest::newRow("printed to a file") << true << true << true;
    QTest::newRow("cancelled") << false << true << false;
    QTest::newRow("a file that cannot be written") << true << false << false;
}

void TestStickers::worksheetPrinted()
{
    QFETCH(bool, accept);
    QFETCH(bool, writable);
    QFETCH(bool, earned);
    auto* sheets = qobject_cast<TfrmWorksheets*>(m_screens->screen(u"worksheets"_s));
    QVERIFY(sheets);
    QTemporaryDir dir;
    PdfPrintDialog dialog;
    dialog.accept = accept;
    dialog.file = writable ? dir.filePath(u"sheet.pdf"_s) : u"/no/such/folder/sheet.pdf"_s;
    IPrintDialog* previous = SetPrintDialog(&dialog);
    if (!writable)
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QCOMPARE(sheets->PrintSheet(u"html_print*html_sheet"_s), earned);
    SetPrintDialog(previous);
    QCOMPARE(dialog.calls, 1);
    QCOMPARE(m_screens->stickers().earned(u"worksheet"_s), earned);
    QCOMPARE(sheets->StickerNote()->shown(), earned ? u"worksheet"_s : QString());
    // The screen's own button goes the same way.
    QCOMPARE(Find<TSkButton>(*sheets->Screen(), u"but_print"_s)->Action, u"sheet_print"_s);
}

SCREENS_TEST_MAIN(TestStickers)
#include "tst_stickers.moc"
