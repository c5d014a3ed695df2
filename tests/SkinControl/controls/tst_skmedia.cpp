// The media player and the movie stand-in: their track bars, their commands, the viewer of a
// movie and the reading of movie headers, built by the real builder against a recording player.
#include "../ScreenFixture.h"
#include "Log.h"
#include "MediaStubs.h"
#include "controls/TSkFlash.h"
#include "controls/TSkMedia.h"
#include "controls/TSkTrackBar.h"
#include "media/skMediaEngine.h"
#include "skMedia.h"
#include "skMovieHeader.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A frame rectangle of nbits 15, the rate in 8.8 and the frame count, as a movie's body begins.
QByteArray movieBody(int frames, double rate, int widthTwips = 6400, int heightTwips = 4800)
{
    QByteArray out;
    // The rectangle is packed in bits, highest bit first: acc gathers them, and each full eight
    // become one byte of out.
    quint32 acc = 0;
    int bits = 0;
    // Writes the low count bits of value. put(15, 5) leaves 01111 in acc, and the first three zero
    // bits of the next call complete the byte 01111000.
    auto put = [&](quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc = (acc << 1) | ((value >> i) & 1u);
            if (++bits == 8) {
                out.append(char(acc));
                acc = 0;
                bits = 0;
            }
        }
    };
    // The field width comes first, then left, right, top and bottom in 15 bits each. That is 5 + 4
    // * 15 = 65 bits, so the rectangle takes 9 bytes and the whole body 13. The fields are signed
    // in the format, so a size must stay below 16384 twips.
    put(15, 5);
    put(0, 15);
    put(quint32(widthTwips), 15);
    put(0, 15);
    put(quint32(heightTwips), 15);
    // The rate and the count start on a byte boundary, so the last byte is filled up with zero
    // bits, seven of them here.
    if (bits)
        put(0, 8 - bits);
    // Low byte first: 24.5 * 256 = 6272 = 0x1880 is written as 0x80, 0x18.
    const int fixed = int(rate * 256);
    out.append(char(fixed & 0xff));
    out.append(char(fixed >> 8));
    // Also low byte first: 300 = 0x012C becomes 0x2C, 0x01. Two bytes hold at most 65535 frames.
    out.append(char(frames & 0xff));
    out.append(char(frames >> 8));
    return out;
}

// Puts the 8-byte header before the body: signature, version and a length with its low byte first.
// The length is written just as declared, even when it does not fit the body, so that tests can
// state a wrong one. A body is compressed for CWS alone; ZWS gets it as it is.
QByteArray movie(const char* signature, const QByteArray& body, quint32 declared, int version = 8)
{
    QByteArray out(signature, 3);
    out.append(char(version));
    for (int i = 0; i < 4; ++i)
        out.append(char((declared >> (8 * i)) & 0xff));
    if (qstrcmp(signature, "CWS") == 0)
        out.append(qCompress(body).mid(4)); // the zlib stream without Qt's length prefix
    else
        out.append(body);
    return out;
}

QByteArray plainMovie(int frames, double rate = 12)
{
    const QByteArray body = movieBody(frames, rate);
    // The declared length counts the header too: 8 + 13 = 21 bytes.
    return movie("FWS", body, quint32(8 + body.size()));
}

} // namespace

// Each test function builds a screen from layout text, acts on it by commands or by its track bar,
// and compares what reached the player, the dialogs, the shell or the screen's actions. init() and
// cleanup() run around each function and around each data row, so the lists and the platform start
// afresh. m_calls is shared by the players made within one test, which keeps their calls in one
// order.
class TestSkMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void trackBarFollowsTheLength();
    void trackBarHoldsAndPlays();
    void loadResolvesNames_data();
    void loadResolvesNames();
    void unplayableMediumToldOnce_data();
    void unplayableMediumToldOnce();
    void commandsReachThePlayer();
    void silentWithoutTheModule();
    void videoShowsOnItsDisplay();

    void movieTrackBarPlaysFromTheFrameBefore();
    void pauseStopAndPlay();
    void movieWithoutLoopStaysOnItsLastFrame();
    void viewer_data();
    void viewer();
    void missingMovieKeepsTheOld();

    void header_data();
    void header();
    void compressedHeaderFromAPrefix();

private:
    void writeFile(const QString& name, const QByteArray& bytes);
    std::unique_ptr<Screen> screen(const QString& objects);
    // The newest player, or null while none has been made.
    TRecordingMedia* backend() const { return m_backends.isEmpty() ? nullptr : m_backends.last(); }

    std::unique_ptr<ScopedPlatform> m_platform;
    QStringList m_calls;
    // Not owned: a player belongs to whoever asked the factory for it, and a pointer here is good
    // only as long as that owner keeps it.
    QList<TRecordingMedia*> m_backends;
    media::BackendFactory m_previous;
};

// The platform comes first, because writeFile() takes the program folder from it.
void TestSkMedia::init()
{
    m_platform = std::make_unique<ScopedPlatform>();
    m_calls.clear();
    m_backends.clear();
    // The pointer is noted before ownership passes to the caller. The factory in force until now
    // is kept for cleanup() to put back.
    m_previous = media::setBackendFactory([this] {
        auto player = std::make_unique<TRecordingMedia>(&m_calls);
        m_backends << player.get();
        return player;
    });
    // A recording player opens this file, so its four bytes need not be a playable sound.
    writeFile(u"snd/a.wav"_s, "RIFF");
    writeFile(u"film.swf"_s, plainMovie(20));
}

// The factory made by init() writes to this object's lists, so it must not stay installed after
// the test. Putting the old one back also undoes the empty factory set by
// silentWithoutTheModule().
void TestSkMedia::cleanup()
{
    media::setBackendFactory(m_previous);
    m_platform.reset();
}

// The name is joined straight to the program folder, which therefore has to end with a separator.
// A failed QVERIFY here leaves this helper only; the test is marked failed but its calling
// function goes on.
void TestSkMedia::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_platform->system.programFolder() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Builds and shows a form with the panel p and the track bar tb on it. The given objects come last
// in the text, after the panel and the bar they refer to as master and track_bar. The form is
// shown so that the visibility checks of the tests mean something.
std::unique_ptr<Screen> TestSkMedia::screen(const QString& objects)
{
    auto s = std::make_unique<Screen>(
        *m_platform, u"[f]\ntype=form\nwidth=500\nheight=400\n"
                     u"[p]\ntype=panel\nleft=0\ntop=0\nwidth=400\nheight=300\n"
                     u"[tb]\ntype=track_bar\nmaster=p\nleft=0\ntop=250\nwidth=300\nheight=30\n"_s +
                         objects);
    s->build().show();
    return s;
}

void TestSkMedia::trackBarFollowsTheLength()
{
    auto s = screen(u"[m]\ntype=media\nmaster=p\ntrack_bar=tb\nload=snd/a.wav\n"_s);
    auto* media = s->stract->GetMedia(u"m"_s);
    auto* bar = s->stract->GetTrackBar(u"tb"_s);
    QVERIFY(media && bar && backend());
    // The control itself stays hidden; its display is the master panel.
    QVERIFY(!media->isVisible());
    QCOMPARE(media->Display(), s->w(u"p"_s));
    QCOMPARE(bar->maximum(), 0); // nothing known yet
    QVERIFY(media->TrackTimer()->isActive());
    QCOMPARE(media->TrackTimer()->interval(), 300);

    // The length reaches the bar at once, while the position waits for the next tick of the timer.
    // Hence a plain comparison here and a waiting one below.
    backend()->setDuration(83000);
    QCOMPARE(bar->maximum(), 83000);
    backend()->setPosition(4100);
    QTRY_COMPARE(bar->value(), 4100); // the timer moves the bar
}

void TestSkMedia::trackBarHoldsAndPlays()
{
    auto s = screen(u"[m]\ntype=media\nmaster=p\ntrack_bar=tb\nload=snd/a.wav\n"_s);
    auto* media = s->stract->GetMedia(u"m"_s);
    auto* bar = s->stract->GetTrackBar(u"tb"_s);
    backend()->setDuration(10000);
    bar->setValue(1200);
    // Drops the open and play calls of the load, so that the list starts with the press.
    m_calls.clear();

    // setSliderDown() makes the slider emit its pressed and released signals, as a drag with the
    // mouse would.
    bar->setSliderDown(true);
    QCOMPARE(m_calls, QStringList{u"pause"_s}); // stopping would rewind
    QVERIFY(!media->TrackTimer()->isActive());
    QCOMPARE(s->actions, QStringList{u"media_track_down*1200"_s});

    // Moving the held slider sends no seek. The single seek comes on release, before play, so that
    // playing resumes at 7300.
    bar->setValue(7300);
    bar->setSliderDown(false);
    QCOMPARE(m_calls, (QStringList{u"pause"_s, u"seek 7300"_s, u"play"_s}));
    QVERIFY(media->TrackTimer()->isActive());
    QCOMPARE(s->actions, (QStringList{u"media_track_down*1200"_s, u"media_track_up*7300"_s}));
}

// Two ways to name a medium crossed with two kinds of path; a relative name is taken from the
// program folder.
void TestSkMedia::loadResolvesNames_data()
{
    QTest::addColumn<bool>("byCommand");
    QTest::addColumn<bool>("absolute");
    QTest::newRow("key, relative") << false << false;
    QTest::newRow("key, absolute") << false << true;
    QTest::newRow("command, relative") << true << false;
    QTest::newRow("command, absolute") << true << true;
}

void TestSkMedia::loadResolvesNames()
{
    QFETCH(bool, byCommand);
    QFETCH(bool, absolute);
    // Declared before the screen, so that the folder and its file outlast the player that opened
    // it.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + u"/b.mp3"_s;
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ID3");
    file.close();
    const QString name = absolute ? outside : u"snd/a.wav"_s;
    const QString expected =
        absolute ? outside : m_platform->system.programFolder() + u"snd/a.wav"_s;

    auto s = screen(u"[m]\ntype=media\nmaster=p\n"_s +
                    (byCommand ? QString() : u"load="_s + name + u"\n"_s));
    if (byCommand)
        s->stract->RunAction(u"media_load*m*"_s + name);
    // Whichever way the name came, the player gets the full path and starts at once.
    QCOMPARE(m_calls, (QStringList{u"open "_s + expected, u"play"_s}));
    // FileName() differs by route: a command leaves the name as it was given, while the load key
    // leaves the resolved path.
    QCOMPARE(s->stract->GetMedia(u"m"_s)->FileName(), byCommand ? name : expected);
    QVERIFY(m_platform->dialogs.texts().isEmpty());
}

void TestSkMedia::unplayableMediumToldOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << u"snd/none.wav"_s;
    QTest::newRow("unplayable") << u"snd/a.wav"_s;
}

void TestSkMedia::unplayableMediumToldOnce()
{
    QFETCH(QString, file);
    auto s = screen(u"[m]\ntype=media\nmaster=p\ntrack_bar=tb\n"_s);
    s->stract->RunAction(u"media_load*m*"_s + file);
    // The test does not insist that a player exists after a missing file, so the pointer is
    // checked first.
    if (TRecordingMedia* player = backend()) {
        player->fail();
        player->fail();
    }
    QVERIFY(!s->stract->GetMedia(u"m"_s)->TrackTimer()->isActive());
    s->stract->RunAction(u"media_play*m"_s);
    // The player is asked for again, since playing may have made a new one. This adds a failure
    // after the two above, and still one message is expected.
    if (TRecordingMedia* player = backend())
        player->fail();
    // The message carries the name from the command and not the full path.
    QCOMPARE(m_platform->dialogs.texts(), QStringList{u"Не найден файл "_s + file});
}

// Without a factory and without the media module (none lies beside the tests) the player is a
// silent one: a medium opens and closes, nothing plays, and the missing module is logged once for
// the program, not once per player. Preparing looks for the module away from the caller, who
// hears of it later, or never when it is gone by then.
void TestSkMedia::silentWithoutTheModule()
{
    const QDir testFolder(QCoreApplication::applicationDirPath());
    // With a real module present the silent player would not be the one made, so the test is
    // skipped rather than failed.
    if (!testFolder.entryList({QString::fromLatin1(media::ModuleName) + u"*"_s}, QDir::Files)
             .isEmpty())
        QSKIP("a media module lies beside the test");
    media::setBackendFactory({});
    QObject caller;
    auto gone = std::make_unique<QObject>();
    int told = 0;
    bool goneTold = false;
    media::prepare(&caller, [&told] { ++told; });
    media::prepare(gone.get(), [&goneTold] { goneTold = true; });
    // No event loop has run yet, so a count above 0 would mean that prepare() called back from
    // within itself.
    QCOMPARE(told, 0);
    // The receiver is destroyed while its answer is still due, and that answer must then be
    // dropped.
    gone.reset();
    QTRY_COMPARE(told, 1);
    media::prepare(&caller, [&told] { ++told; }); // loaded already: told all the same
    QTRY_COMPARE(told, 2);
    // Checked after the event loop has run for both of the caller's answers, so that a stray one
    // had time to arrive.
    QVERIFY(!goneTold);
    const std::unique_ptr<IMediaBackend> first = media::createBackend();
    const std::unique_ptr<IMediaBackend> second = media::createBackend();
    QVERIFY(first && second);
    // Makes sure that the recording factory of init() is no longer in use.
    QVERIFY(dynamic_cast<TRecordingMedia*>(first.get()) == nullptr);
    QSignalSpy firstFailed(first.get(), &IMediaBackend::failed);
    QVERIFY(!first->isOpen());
    first->open(m_platform->system.programFolder() + u"snd/a.wav"_s);
    QVERIFY(first->isOpen());
    first->play();
    QCOMPARE(first->position(), 0);
    QCOMPARE(first->duration(), 0);
    first->close();
    QVERIFY(!first->isOpen());
    QCOMPARE(firstFailed.count(), 0);
    QVERIFY(m_calls.isEmpty());

    QStringList lines;
    const QDir logs(LogFolder());
    // Each line in the folder counts, whoever wrote it, so one unrelated log line there would also
    // fail the check below. Two players were made above, and one line is expected.
    for (const QString& name : logs.entryList({u"*.log"_s}, QDir::Files)) {
        QFile file(logs.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        lines += QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(u"Звук и видео недоступны: "_s), qPrintable(lines.first()));
}

void TestSkMedia::commandsReachThePlayer()
{
    auto s = screen(u"[m]\ntype=media\nmaster=p\ntrack_bar=tb\nload=snd/a.wav\n"_s);
    auto* media = s->stract->GetMedia(u"m"_s);
    auto* bar = s->stract->GetTrackBar(u"tb"_s);
    backend()->setDuration(5000);
    // Moves the bar away from 0, so that its return to 0 on stop can be seen.
    bar->setValue(2000);
    m_calls.clear();

    s->stract->RunAction(u"media_pause*m"_s);
    QCOMPARE(m_calls, QStringList{u"pause"_s});
    QVERIFY(!media->TrackTimer()->isActive());
    s->stract->RunAction(u"media_play*m"_s);
    QCOMPARE(m_calls.last(), u"play"_s);
    QVERIFY(media->TrackTimer()->isActive());
    s->stract->RunAction(u"media_stop*m"_s);
    // Skips the pause and play checked above. Stopping also rewinds, in this order.
    QCOMPARE(m_calls.mid(2), (QStringList{u"stop"_s, u"seek 0"_s}));
    QVERIFY(!media->TrackTimer()->isActive());
    QCOMPARE(bar->value(), 0);
    // Commands move the player and the bar without raising the media_track actions that a drag
    // raises.
    QVERIFY(s->actions.isEmpty());
}

void TestSkMedia::videoShowsOnItsDisplay()
{
    auto s = screen(u"[m]\ntype=media\nmaster=p\nload=snd/a.wav\n"_s);
    auto* media = s->stract->GetMedia(u"m"_s);
    QWidget* display = s->w(u"p"_s);
    QVERIFY(!media->VideoView()); // sound alone shows nothing

    Q_EMIT backend()->hasVideoChanged(true);
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    Q_EMIT backend()->videoFrame(frame);
    QWidget* view = media->VideoView();
    // The view exists once the player has announced a picture; before that VideoView() was null.
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->parentWidget(), display);
    QCOMPARE(view->geometry(), display->rect());
    // The middle pixel is covered whether the frame is stretched or fitted between bars, so the
    // check does not depend on the scaling.
    QCOMPARE(view->grab().toImage().pixelColor(view->rect().center()), QColor(Qt::red));
    display->resize(200, 100);
    QCOMPARE(view->geometry(), QRect(0, 0, 200, 100));

    s->stract->RunAction(u"media_load*m*snd/a.wav"_s); // the next medium starts without pictures
    // The old pointer is used after the load, so the control has to hide its view and keep it
    // alive.
    QVERIFY(!view->isVisible());
}

void TestSkMedia::movieTrackBarPlaysFromTheFrameBefore()
{
    auto s = screen(u"[fl]\ntype=flash\nmaster=p\ntrack_bar=tb\nload=film.swf\n"_s);
    auto* flash = s->stract->GetFlash(u"fl"_s);
    auto* bar = s->stract->GetTrackBar(u"tb"_s);
    QVERIFY(flash && bar);
    QCOMPARE(flash->FileName(), m_platform->system.programFolder() + u"film.swf"_s);
    QCOMPARE(flash->TotalFrames(), 20);
    QCOMPARE(bar->maximum(), 20);
    QCOMPARE(flash->FrameNum(), 1); // the key sends it to frame 1 and plays
    QVERIFY(flash->Playing());
    QCOMPARE(flash->TrackTimer()->interval(), 600);

    // Unlike a medium, a movie raises no action on the press: the list below holds the release
    // alone.
    bar->setSliderDown(true);
    QVERIFY(!flash->Playing());
    QVERIFY(!flash->TrackTimer()->isActive());
    bar->setValue(10);
    bar->setSliderDown(false);
    // The bar stood at 10, but the movie goes to frame 9, and the action carries 9 too.
    QCOMPARE(flash->CurrentFrame(), 9);
    QVERIFY(flash->Playing());
    QVERIFY(flash->TrackTimer()->isActive());
    QCOMPARE(s->actions, QStringList{u"flash_track*9"_s});

    // A movie raises the screen's own commands.
    flash->FSCommand(u"new_game"_s, u"3"_s);
    // The command and its argument are joined with a star, in the form of any other action.
    QCOMPARE(s->actions.last(), u"new_game*3"_s);
}

void TestSkMedia::pauseStopAndPlay()
{
    auto s = screen(u"[fl]\ntype=flash\nmaster=p\n"_s);
    auto* flash = s->stract->GetFlash(u"fl"_s);
    s->stract->RunAction(u"flash_load*fl*film.swf"_s);
    QCOMPARE(flash->FileName(), u"film.swf"_s);
    QVERIFY(flash->Playing());
    // A load by command leaves the movie at frame 0, whereas the load key sends it to frame 1.
    QCOMPARE(flash->FrameNum(), 0);

    s->stract->RunAction(u"flash_pause*fl"_s); // playing: stops where it is
    QVERIFY(!flash->Playing());
    QCOMPARE(flash->FrameNum(), 0);
    s->stract->RunAction(u"flash_pause*fl"_s); // at frame 0 there is no frame before
    QVERIFY(flash->Playing());
    QCOMPARE(flash->FrameNum(), 0);

    // Stopped first, because pausing a movie that stands still makes it play again. It then starts
    // one frame back, so 5 gives 4.
    flash->Stop();
    flash->GotoFrame(5);
    s->stract->RunAction(u"flash_pause*fl"_s);
    QCOMPARE(flash->FrameNum(), 4);
    QVERIFY(flash->Playing());
    s->stract->RunAction(u"flash_stop*fl"_s);
    QVERIFY(!flash->Playing());
    // Stop rewinds to frame 0, while pause above kept the frame.
    QCOMPARE(flash->FrameNum(), 0);
    s->stract->RunAction(u"flash_play*fl"_s);
    QVERIFY(flash->Playing());
    QVERIFY(m_platform->dialogs.texts().isEmpty());
}

void TestSkMedia::movieWithoutLoopStaysOnItsLastFrame()
{
    // Three frames at 100 a second last about 30 ms, well within the wait below.
    writeFile(u"short.swf"_s, plainMovie(3, 100));
    auto s = screen(u"[fl]\ntype=flash\nmaster=p\n"_s);
    auto* flash = s->stract->GetFlash(u"fl"_s);
    s->stract->RunAction(u"flash_load*fl*short.swf"_s);
    QVERIFY(flash->Playing());
    QTRY_VERIFY(!flash->Playing());
    // Frames count from 0, so the last of three is 2.
    QCOMPARE(flash->FrameNum(), 2);
}

void TestSkMedia::viewer_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<int>("drive");
    QTest::newRow("viewer named") << u"/opt/view/flashview"_s << 0;
    QTest::newRow("no viewer") << QString() << 0;
    QTest::newRow("from a CD-ROM") << u"/opt/view/flashview"_s << 1;
}

// A viewer named in the settings is started with the path and the frame number; without one the
// shell opens the file itself. With drive kind 1 neither may happen.
void TestSkMedia::viewer()
{
    QFETCH(QString, viewer);
    QFETCH(int, drive);
    if (!viewer.isEmpty())
        m_platform->settings.setValue(u"\\Software\\Tavor\\DeskProbe"_s, u"ViewFlash"_s, viewer);
    m_platform->system.setDriveKind(drive);
    // The spaces and quotes in the name show that the path reaches the viewer as one argument,
    // with nothing split or escaped.
    writeFile(u"films/my film \"1\".swf"_s, plainMovie(8));
    auto s = screen(u"[fl]\ntype=flash\nmaster=p\n"_s);
    // The double slash separates two commands in one action. The movie is stopped so that it stays
    // on the frame chosen next.
    s->stract->RunAction(u"flash_load*fl*films/my film \"1\".swf//flash_stop*fl"_s);
    s->stract->GetFlash(u"fl"_s)->GotoFrame(3);
    s->stract->RunAction(u"flash_view*fl"_s);

    const QString path = m_platform->system.programFolder() + u"films/my film \"1\".swf"_s;
    QList<RecordingShell::Call> expected;
    // For drive kind 1 the list stays empty, so a call of either kind fails the comparison.
    if (drive != 1) {
        if (viewer.isEmpty())
            expected << RecordingShell::Call{RecordingShell::Kind::Open, path, {}};
        else
            expected << RecordingShell::Call{RecordingShell::Kind::Start, viewer, {path, u"3"_s}};
    }
    QCOMPARE(m_platform->shell.calls(), expected);
}

void TestSkMedia::missingMovieKeepsTheOld()
{
    // This file exists, so it gets past the check for a missing one and has to be refused for its
    // contents.
    writeFile(u"notes.swf"_s, "plain text, not a movie");
    auto s = screen(u"[fl]\ntype=flash\nmaster=p\nload=film.swf\n"_s);
    auto* flash = s->stract->GetFlash(u"fl"_s);
    const QString movie = flash->Movie();
    s->stract->RunAction(u"flash_load*fl*gone.swf"_s);
    QCOMPARE(m_platform->dialogs.texts(), QStringList{u"Не найден файл gone.swf"_s});
    s->stract->RunAction(u"flash_load*fl*notes.swf"_s);
    QCOMPARE(m_platform->dialogs.texts().size(), 2);
    QVERIFY(m_platform->dialogs.texts().last().contains(u"notes.swf"_s));
    // After both refusals the earlier movie, its name and its length are all still in place.
    QCOMPARE(flash->Movie(), movie);
    QCOMPARE(flash->FileName(), m_platform->system.programFolder() + u"film.swf"_s);
    QCOMPARE(flash->TotalFrames(), 20);
}

// In the failing rows the compression, rate and frames are fillers, since header() stops before
// comparing them.
void TestSkMedia::header_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("compression");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("frames");

    const QByteArray body = movieBody(300, 24.5);
    const int none = int(TMovieHeader::Compression::None);
    const int zlib = int(TMovieHeader::Compression::Zlib);
    QTest::newRow("plain") << movie("FWS", body, 8 + body.size()) << true << none << 24.5 << 300;
    QTest::newRow("zlib") << movie("CWS", body, 8 + body.size()) << true << zlib << 24.5 << 300;
    // The declared length is not held against the bytes present, in either direction: here it is
    // far too large, in the next row smaller than the header itself.
    QTest::newRow("declared far longer")
        << movie("FWS", body, 0xFFFFFFFFu) << true << none << 24.5 << 300;
    QTest::newRow("zlib, declared shorter")
        << movie("CWS", body + QByteArray(5000, 'x'), 3) << true << zlib << 24.5 << 300;
    // 12 bytes hold the header and 4 of the rectangle's 9.
    QTest::newRow("cut in the rectangle")
        << movie("FWS", body, 8 + body.size()).left(12) << false << none << 0.0 << 0;
    // 20 of the 21 bytes: the second byte of the frame count is lacking.
    QTest::newRow("cut before the count")
        << movie("FWS", body, 8 + body.size()).left(8 + body.size() - 1) << false << none << 0.0
        << 0;
    // Leaves 3 bytes of the zlib stream, too few to yield the rectangle.
    QTest::newRow("zlib cut in the stream")
        << movie("CWS", body, 8 + body.size()).left(11) << false << zlib << 0.0 << 0;
    QTest::newRow("signature only") << QByteArray("FWS") << false << none << 0.0 << 0;
    QTest::newRow("lzma") << movie("ZWS", body, 100) << false << none << 0.0 << 0;
    QTest::newRow("no movie") << QByteArray("GIF89a and more bytes here") << false << none << 0.0
                              << 0;
    QTest::newRow("empty") << QByteArray() << false << none << 0.0 << 0;
}

void TestSkMedia::header()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, compression);
    QFETCH(double, rate);
    QFETCH(int, frames);
    TMovieHeader header;
    QString error;
    QCOMPARE(ReadMovieHeader(bytes, header, &error), ok);
    // An error text is required on failure and must be absent on success.
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        return;
    QCOMPARE(int(header.compression), compression);
    QCOMPARE(header.version, 8);
    QCOMPARE(header.frameRate, rate);
    QCOMPARE(header.frameCount, frames);
    // Twenty twips make a pixel: 6400 / 20 = 320 and 4800 / 20 = 240.
    QCOMPARE(header.width, 320);
    QCOMPARE(header.height, 240);
}

void TestSkMedia::compressedHeaderFromAPrefix()
{
    // A large compressed movie: only the start of its stream is read and inflated.
    QByteArray tail(3 * 1024 * 1024, '\0');
    // Random bytes hardly compress, so the file stays longer than the prefix; the zeros they
    // replace would shrink to almost nothing. The fixed seed gives the same file on each run.
    QRandomGenerator random(7);
    // The size is a multiple of 4, so the words fill the array exactly.
    random.fillRange(reinterpret_cast<quint32*>(tail.data()), tail.size() / 4);
    const QByteArray body = movieBody(1200, 30) + tail;
    const QByteArray bytes = movie("CWS", body, quint32(8 + body.size()));
    // Guards the test itself: with a shorter file the prefix would be the whole movie.
    QVERIFY(bytes.size() > MovieHeaderPrefix);
    writeFile(u"big.swf"_s, bytes);

    TMovieHeader header;
    QVERIFY(ReadMovieHeaderFile(m_platform->system.programFolder() + u"big.swf"_s, header));
    QCOMPARE(header.frameCount, 1200);
    QCOMPARE(header.frameRate, 30.0);
    // The stream breaks off after 192 bytes, yet the 13 bytes that matter come out of its
    // beginning, so a cut stream is no error by itself.
    QVERIFY(ReadMovieHeader(bytes.left(200), header));
    QCOMPARE(header.frameCount, 1200);
}

SK_TEST_MAIN(TestSkMedia)
#include "tst_skmedia.moc"
