// The sounds of the program, heard through a recording player: what each screen plays, the
// players made only once the menu is on screen, the switch on the main menu and its memory, the
// copies of the archive's sounds on the disk, and the handbook's bar that reads a rule aloud.
#include "DatPack.h"
#include "Log.h"
#include "MediaStubs.h"
#include "ScreensFixture.h"
#include "controls/TSkCheckBox.h"
#include "controls/TSkEditBox.h"
#include "controls/TSkMedia.h"
#include "controls/TSkTrackBar.h"
#include "skMedia.h"
#include "uGame4.h"
#include "uHelp.h"
#include "uMain.h"
#include "uSounds.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// An empty name gives the folder itself, which init() removes. The location depends on the test
// mode, so it is right only after initTestCase() has switched that on.
QString CacheFile(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/sounds/"_s + name;
}

// Joins the text of every *.log file in the log folder, whatever its date. A file that cannot be
// opened is skipped, and with no files the result is empty.
QString TodaysLog()
{
    QString text;
    const QDir folder(LogFolder());
    for (const QString& name : folder.entryList({u"*.log"_s}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace

class TestSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exercise1Verdicts_data();
    void exercise1Verdicts();
    void exercise2Verdicts_data();
    void exercise2Verdicts();
    void exercise3FoundWrongAndEnd();
    void exercise4SolvedFallenAndEnd();
    void stickerAnnounced();
    void preparedOnceTheMenuIsOnScreen();
    void sameKindRestarts();
    void switchOffIsRemembered();
    void filesExtractedOnceAndRewritten();
    void missingFileIsLoggedOnly();
    void handbookReadsTheRuleAloud();

private:
    // The screens made, and their players ready unless told otherwise.
    void start(ScreensFixture::Source source = ScreensFixture::Source::Archive,
               bool prepared = true);
    // Prepares the players and forgets what that asked of them.
    void prepare();
    // The effects played since the last call, by file: "play right.wav".
    QStringList played();
    // The same without the stickers a first answer may earn on its way.
    QStringList effects() { return played().filter(QRegularExpression(u"^(?!play sticker)"_s)); }

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    // The factory that was in force before start(), handed back in cleanup().
    media::BackendFactory m_previous;
    // Shared by all the recording players, so the order of calls is kept across them too.
    QStringList m_calls;
    // The players belong to those who asked the factory for them. A QPointer turns null when its
    // player is deleted, so the list never holds a dangling pointer.
    QList<QPointer<TRecordingMedia>> m_backends;
    ScopedPlatform& platform() { return m_fixture->platform; }
};

// Must come before the first init(): in test mode the cache location is a separate one, so the
// folder removed there is not the user's.
void TestSounds::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSounds::init()
{
    // With no copies on the disk, the first sound of each case has to be extracted afresh.
    QDir(CacheFile({})).removeRecursively();
    m_calls.clear();
    m_backends.clear();
}

void TestSounds::start(ScreensFixture::Source source, bool prepared)
{
    m_fixture = std::make_unique<ScreensFixture>(source);
    m_previous = media::setBackendFactory([this] {
        auto backend = std::make_unique<TRecordingMedia>(&m_calls, true);
        m_backends << backend.get();
        return backend;
    });
    m_screens = std::make_unique<TScreens>();
    QVERIFY(Sounds());
    QCOMPARE(Shown(platform()), QStringList());
    if (prepared)
        prepare();
}

void TestSounds::prepare()
{
    Sounds()->Prepare();
    QTRY_VERIFY(Sounds()->ready());
    m_calls.clear();
    m_backends.clear();
}

// Undoes start() in reverse. The screens go while the recording factory and the platform are still
// there.
void TestSounds::cleanup()
{
    m_screens.reset();
    media::setBackendFactory(std::move(m_previous));
    m_fixture.reset();
    QVERIFY(!Sounds());
}

// Empties the whole list, not just the plays it returns, so "open" and "stop" entries are lost
// with them. A case that needs those reads m_calls directly and must do so first.
QStringList TestSounds::played()
{
    QStringList plays;
    for (const QString& call : std::as_const(m_calls)) {
        if (call.startsWith(u"play "))
            plays << call;
    }
    m_calls.clear();
    return plays;
}

void TestSounds::exercise1Verdicts_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("sound");
    QTest::newRow("right") << u"+"_s << u"play right.wav"_s;
    QTest::newRow("wrong") << u"-"_s << u"play wrong.wav"_s;
}

void TestSounds::exercise1Verdicts()
{
    QFETCH(QString, sign);
    QFETCH(QString, sound);
    start();
    TfrmTask1& task = *frmTask1();
    platform().random.setSequence({2, 3, 0, 0, 0, 0, 0}); // 2 ? 3 = 5
    task.Level()->setValue(2);
    task.NewGame();
    QCOMPARE(effects(), QStringList());
    Find<TSkEditBox>(*task.Screen(), u"ed_num2"_s)->setText(sign);
    task.RunTest();
    QCOMPARE(effects(), QStringList{sound});
    QCOMPARE(Shown(platform()), QStringList());
}

void TestSounds::exercise2Verdicts_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("sound");
    QTest::newRow("right") << QList<int>{3, 2, 2} << u"play right.wav"_s; // ( 4+3 )·2 = 14
    QTest::newRow("wrong") << QList<int>{} << u"play wrong.wav"_s;        // 4+3·2 = 10
}

void TestSounds::exercise2Verdicts()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, sound);
    start();
    TfrmTask2& task = *frmTask2();
    platform().random.setSequence({2, 3, 4, 0, 1, 1, 2, 0, 0, 0, 0});
    task.Level()->setValue(3);
    task.Screen()->RunAction(u"new_game"_s);
    for (int k : clicks)
        QTest::mouseClick(task.Screen()->FindControl(u"lb_num%1"_s.arg(k)), Qt::LeftButton);
    QCOMPARE(effects(), QStringList());
    task.RunTest();
    QCOMPARE(effects(), QStringList{sound});
}

void TestSounds::exercise3FoundWrongAndEnd()
{
    start();
    TfrmTask3& task = *frmTask3();
    task.NewGame();
    const QStringList answers = task.Rules().Answers();
    QVERIFY(!answers.isEmpty());
    int missing = 1;
    while (answers.contains(QString::number(missing)))
        ++missing;
    int state = 0;
    task.CellClick(missing, state);
    QCOMPARE(effects(), QStringList{u"play wrong.wav"_s});
    for (qsizetype i = 0; i + 1 < answers.size(); ++i) {
        task.CellClick(answers.at(i).toInt(), state);
        QCOMPARE(effects(), QStringList{u"play right.wav"_s});
    }
    // The last number found ends the game, with a congratulation.
    WhenModal([](TSkForm* box) { box->close(); });
    task.CellClick(answers.last().toInt(), state);
    QCOMPARE(effects(), (QStringList{u"play right.wav"_s, u"play game_over.wav"_s}));

    // So does giving up in the middle of one.
    task.NewGame();
    task.CellClick(task.Rules().Answers().first().toInt(), state);
    played();
    task.NewGameCommand();
    QCOMPARE(effects(), QStringList{u"play game_over.wav"_s});
    QVERIFY(task.Rules().over());
    task.NewGameCommand(); // a new game: nothing ends
    QCOMPARE(effects(), QStringList());
}

void TestSounds::exercise4SolvedFallenAndEnd()
{
    start();
    TfrmTask4& task = *frmTask4();
    task.Level()->setValue(1);
    task.show();
    QVERIFY(QTest::qWaitForWindowExposed(&task));
    platform().random.setSequence({0, 12, 7});
    task.NewGame();
    QCOMPARE(effects(), QStringList()); // nothing played yet: nothing ends
    task.Field()->SetClockEnabled(false);
    task.Field()->Tick();
    task.Field()->SubmitAnswer(u"19"_s);
    QCOMPARE(effects(), QStringList{u"play right.wav"_s});
    task.Field()->SubmitAnswer(u"5"_s); // no example has it
    QCOMPARE(effects(), QStringList());

    task.Field()->Tick();
    const int ticks = task.Field()->Model.height() / task.Field()->Model.Step + 2;
    for (int i = 0; i < ticks && task.Field()->Model.Missed == 0; ++i)
        task.Field()->Tick();
    QCOMPARE(task.Field()->Model.Missed, 1);
    QVERIFY(effects().contains(u"play fall.wav"_s));

    task.Screen()->RunAction(u"new_game"_s);
    QCOMPARE(effects(), QStringList{u"play game_over.wav"_s});
    // A visit starts afresh behind the scenes: the game left behind ends silently.
    task.Field()->Tick();
    task.Field()->SubmitAnswer(task.Field()->Model.Items.Count()
                                   ? QString::number(task.Field()->Model.Items.Get(0).Value)
                                   : u"0"_s);
    task.hide();
    played();
    task.Opened();
    QCOMPARE(effects(), QStringList());
}

void TestSounds::stickerAnnounced()
{
    start();
    TfrmTask1& task = *frmTask1();
    task.show();
    QVERIFY(QTest::qWaitForWindowExposed(&task));
    // Two stickers in one call are announced with a single sound. This case reads played(), since
    // effects() filters the stickers out.
    task.StickerNote()->announce({u"first_catch"_s, u"all_four"_s});
    QCOMPARE(played(), QStringList{u"play sticker.wav"_s});
    // Already waiting or shown: announced once.
    task.StickerNote()->announce({u"first_catch"_s});
    task.StickerNote()->announce({u"no_such_sticker"_s});
    QCOMPARE(played(), QStringList());
}

// Nothing is loaded on the way to the menu nor while a child plays: the players are made once
// the menu is on screen, one an event-loop turn, and an effect asked for before is dropped, not
// waited for.
void TestSounds::preparedOnceTheMenuIsOnScreen()
{
    start(ScreensFixture::Source::Archive, false);
    QVERIFY(!Sounds()->ready());
    QTest::qWait(20); // made, but not yet shown: nothing happens
    PlaySound(TEffect::Right);
    QCOMPARE(m_backends.size(), 0);
    QVERIFY(m_calls.isEmpty());

    TfrmMain& menu = *m_screens->main();
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_VERIFY(Sounds()->ready());
    QCOMPARE(m_calls.filter(u"play"_s), QStringList());
    QStringList opened;
    for (const QString& name : {u"right"_s, u"wrong"_s, u"sticker"_s, u"fall"_s, u"game_over"_s})
        opened << u"open "_s + CacheFile(name + u".wav"_s);
    QCOMPARE(m_calls, opened);
    m_calls.clear();
    PlaySound(TEffect::GameOver);
    QCOMPARE(m_calls, (QStringList{u"stop game_over.wav"_s, u"play game_over.wav"_s}));

    // Shown again, or asked again, nothing more is made.
    menu.hide();
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    Sounds()->Prepare();
    QTest::qWait(20);
    QCOMPARE(m_backends.size(), 5);
}

void TestSounds::sameKindRestarts()
{
    start();
    PlaySound(TEffect::Right);
    PlaySound(TEffect::Right);
    PlaySound(TEffect::Wrong);
    // One player a kind, opened once: the same kind again starts from the beginning, another
    // kind sounds beside it.
    QCOMPARE(m_calls, (QStringList{u"stop right.wav"_s, u"play right.wav"_s, u"stop right.wav"_s,
                                   u"play right.wav"_s, u"stop wrong.wav"_s, u"play wrong.wav"_s}));
}

void TestSounds::switchOffIsRemembered()
{
    start();
    TSkStract& menu = *m_screens->main()->Screen();
    auto* check = Find<TSkCheckBox>(menu, u"check_sound"_s);
    QVERIFY(check);
    QVERIFY(check->isChecked()); // on by default
    m_screens->main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screens->main()));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QVERIFY(!check->isChecked());
    QCOMPARE(platform().settings.value(u"Software\\Trainer"_s, u"sound"_s), QVariant(false));
    PlaySound(TEffect::Right);
    PlaySound(TEffect::Sticker);
    QCOMPARE(played(), QStringList());

    // The next start keeps it off.
    m_screens.reset();
    m_screens = std::make_unique<TScreens>();
    prepare();
    QVERIFY(!Sounds()->enabled());
    check = Find<TSkCheckBox>(*m_screens->main()->Screen(), u"check_sound"_s);
    QVERIFY(!check->isChecked());
    PlaySound(TEffect::Wrong);
    QCOMPARE(played(), QStringList());
    m_screens->main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screens->main()));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QCOMPARE(platform().settings.value(u"Software\\Trainer"_s, u"sound"_s), QVariant(true));
    PlaySound(TEffect::Wrong);
    QCOMPARE(played(), QStringList{u"play wrong.wav"_s});
    QCOMPARE(Shown(platform()), QStringList());
}

void TestSounds::filesExtractedOnceAndRewritten()
{
    start(ScreensFixture::Source::Archive, false);
    const QString file = CacheFile(u"right.wav"_s);
    const QByteArray bytes = LoadBytes(u"dat\\sounds\\right.wav"_s);
    QVERIFY(bytes.size() > 44);
    QCOMPARE(ExtractSound(u"dat\\sounds\\right.wav"_s), file);
    QFile copy(file);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
    copy.close();

    // The same bytes are left alone.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(copy.setFileTime(old, QFileDevice::FileModificationTime));
    copy.close();
    QCOMPARE(ExtractSound(u"dat\\sounds\\right.wav"_s), file);
    QCOMPARE(QFileInfo(file).lastModified(), old);

    // Other bytes (an older program's, a damaged copy) are written again.
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(bytes.left(bytes.size() / 2));
    copy.close();
    Sounds()->Prepare();
    QTRY_VERIFY(Sounds()->ready());
    PlaySound(TEffect::Right);
    PlaySound(TEffect::Right);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
    QCOMPARE(m_calls.filter(u"open "_s + file).size(), 1); // once a run
}

void TestSounds::missingFileIsLoggedOnly()
{
    start(ScreensFixture::Source::Disk, false);
    QVERIFY(QFile::remove(platform().system.programFolder() + u"dat/sounds/wrong.wav"_s));
    prepare();
    PlaySound(TEffect::Wrong);
    PlaySound(TEffect::Wrong);
    PlaySound(TEffect::Right);
    QCOMPARE(played(), QStringList{u"play right.wav"_s});
    QCOMPARE(Shown(platform()), QStringList());
    const QString log = TodaysLog();
    QCOMPARE(log.count(u"dat\\sounds\\wrong.wav"_s), 1);
    QVERIFY(!log.contains(u"right.wav"_s));
}

void TestSounds::handbookReadsTheRuleAloud()
{
    start();
    auto* help = qobject_cast<TfrmHelp*>(m_screens->screen(u"handbook"_s));
    // The cast gives null both for a missing screen and for one of another class.
    QVERIFY(help);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    TSkStract& screen = *help->Screen;
    QWidget* bar = screen.FindControl(u"panel_listen"_s);
    auto* media = screen.GetMedia(u"media_listen"_s);
    auto* track = screen.GetTrackBar(u"track_listen"_s);
    QVERIFY(bar && media && track);
    QCOMPARE(media->TrackBar(), track);
    QVERIFY(!bar->isVisible()); // the first page has no recording
    QVERIFY(m_calls.isEmpty());

    help->OpenPage(u"dat\\help\\child\\order.html"_s);
    QVERIFY(bar->isVisible());
    QVERIFY(m_calls.isEmpty()); // nothing loaded before the child asks
    auto* page = screen.FindControl(u"html_help"_s);
    // The bar stands below the page and must not cover its text.
    QVERIFY(bar->geometry().top() >= page->geometry().bottom());

    QTest::mouseClick(screen.FindControl(u"but_listen"_s), Qt::LeftButton);
    const QString file = CacheFile(u"rule_order.wav"_s);
    // The file is extracted and opened at the first click, not when the page is shown.
    QCOMPARE(m_calls, (QStringList{u"open "_s + file, u"play rule_order.wav"_s}));
    QVERIFY(QFile::exists(file));
    QCOMPARE(m_backends.size(), 1);
    // Plays the part of a real player that reports its length once it has loaded; the track bar
    // must take 7250 as its maximum.
    m_backends.first()->setDuration(7250);
    QCOMPARE(track->maximum(), 7250);
    m_calls.clear();
    QTest::mouseClick(screen.FindControl(u"but_listen_pause"_s), Qt::LeftButton);
    QTest::mouseClick(screen.FindControl(u"but_listen"_s), Qt::LeftButton);
    QTest::mouseClick(screen.FindControl(u"but_listen_stop"_s), Qt::LeftButton);
    // Going on after a pause gives "play" alone, because the recording is still open.
    QCOMPARE(m_calls, (QStringList{u"pause rule_order.wav"_s, u"play rule_order.wav"_s,
                                   u"stop rule_order.wav"_s}));

    // Another page hides the bar and silences the rule.
    QTest::mouseClick(screen.FindControl(u"but_listen"_s), Qt::LeftButton);
    m_calls.clear();
    help->OpenPage(u"dat\\help\\child\\brackets.html"_s);
    QVERIFY(!bar->isVisible());
    QCOMPARE(m_calls, QStringList{u"stop rule_order.wav"_s});
    // The switch of the effects leaves the handbook's reading alone.
    Sounds()->setEnabled(false);
    // The part after "#" must not hide the recording that belongs to the page.
    help->OpenPage(u"dat\\help\\child\\order.html#sums"_s);
    QVERIFY(bar->isVisible());
    // Cleared after the page has opened, so that only the calls made by the click are compared.
    m_calls.clear();
    QTest::mouseClick(screen.FindControl(u"but_listen"_s), Qt::LeftButton);
    QCOMPARE(m_calls, QStringList{u"play rule_order.wav"_s});
    QCOMPARE(Shown(platform()), QStringList());
}

SCREENS_TEST_MAIN(TestSounds)
#include "tst_sounds.moc"
