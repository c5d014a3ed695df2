#include "uScreenshots.h"

#include "Platform.h"
#include "RealPlatform.h"
#include "rules/uExercises.h"
#include "rules/uGame4Model.h"
#include "rules/uPlayers.h"
#include "rules/uRecords.h"
#include "rules/uStickers.h"
#include "uGame4.h"
#include "uHelp.h"
#include "uProgress.h"
#include "uScreens.h"
#include "uStickers.h"
#include "uTask4.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The clock of the played seconds in a screenshot: each example is drawn from its own moment.
class SteppingClock : public IClock
{
public:
    QDateTime now() const override { return m_start.addMSecs(m_elapsed); }
    void advance(int ms) { m_elapsed += ms; }

private:
    QDateTime m_start = platform::clock().now();
    qint64 m_elapsed = 0;
};

// Screenshots are drawn at one fixed moment, so the exercises draw the same problems each time
// and two pictures of the same screen can be compared pixel by pixel.
class FixedClock : public IClock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::UTC); }
};

// Screenshots show a new user's screens: the records and settings of whoever runs them are
// neither read nor changed.
class BlankSettings : public ISettings
{
public:
    QVariant value(const QString& group, const QString& key,
                   const QVariant& defaultValue) const override
    {
        return m_values.value(group + QLatin1Char('/') + key, defaultValue);
    }
    void setValue(const QString& group, const QString& key, const QVariant& value) override
    {
        m_values.insert(group + QLatin1Char('/') + key, value);
    }
    QStringList keys(const QString& group) const override
    {
        QStringList found;
        const QString prefix = group + QLatin1Char('/');
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            if (it.key().startsWith(prefix) &&
                !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
                found << it.key().mid(prefix.size());
        return found;
    }
    void remove(const QString& group, const QString& key) override
    {
        m_values.remove(group + QLatin1Char('/') + key);
    }

private:
    QHash<QString, QVariant> m_values;
};

// The album of the pictures: a child who has played a few days, the same every time.
void SampleStickers(ISettings& settings)
{
    const QString group = TStickerBook::DefaultGroup() + QStringLiteral("\\Earned");
    for (const char* id : {"first_signs", "signs_ten", "first_brackets", "first_number",
                           "all_numbers", "first_catch", "early_bird"})
        settings.setValue(group, QString::fromLatin1(id), QStringLiteral("2026-09-01"));
}

// «Мои успехи» of a child who has played for two weeks, the same every time: every game is
// made from its day and its place in the day, nothing drawn at random.
void SamplePlayer(TPlayers& players)
{
    if (!players.Add(QStringLiteral("Маша")).isEmpty())
        return;
    TPlayerFile& file = players.currentFile();
    const QDate today = platform::clock().now().toLocalTime().date();
    for (int daysAgo = 13; daysAgo >= 0; --daysAgo) {
        if (daysAgo == 10 || daysAgo == 6)
            continue; // days without play
        const QDate day = today.addDays(-daysAgo);
        const int k = 13 - daysAgo; // grows as the child learns
        for (const TExercise& kind : exercises::All()) {
            const int exercise = kind.number;
            if ((exercise + daysAgo) % 3 == 0)
                continue;
            TGameRecord game;
            game.exercise = exercise;
            game.when = QDateTime(day, QTime(4 + exercise, (daysAgo * 7 + exercise * 11) % 60));
            game.wrong = (daysAgo + exercise) % 4;
            switch (exercise) {
            case 1:
            case 2:
                game.level = 3 + k / 5;
                game.right = 4 + k % 5;
                game.result = 140 - 6 * k + (daysAgo % 3) * 9;
                break;
            case 3:
                game.level = 3;
                game.found = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 24};
                game.missed = {73, 89, 97};
                // Some days one of the hard numbers is found after all.
                if (daysAgo % 3 == 1)
                    game.found << 89;
                if (daysAgo % 3 == 2 && daysAgo > 6)
                    game.found << 73;
                for (int n : std::as_const(game.found))
                    game.missed.removeAll(n);
                std::sort(game.found.begin(), game.found.end());
                game.right = int(game.found.size());
                game.result = game.right;
                break;
            default:
                game.level = 1 + k / 4;
                game.right = 6 + k;
                game.result = game.right;
                break;
            }
            file.addGame(game);
        }
    }
    // The records the exercises keep themselves.
    TRecords(
        QStringLiteral("task3"),
        [](const TRecords::TResult& result, const TRecords::TResult& record) {
            return result.value(0) < record.value(0);
        },
        &file)
        .offer(3, {48, 0});
    TGame4Record task4;
    task4.setStore(&file);
    task4.start(2);
    task4.solved(17);
    task4.start(3);
    task4.solved(12);
}

// A few seconds of play, so the picture shows examples on their way down.
void PlayAhead(TGamePole& field)
{
    SteppingClock clock;
    IClock* previous = platform::setClock(&clock);
    for (int tick = 0; tick < 120; ++tick) {
        clock.advance(TGamePoleModel::Interval);
        field.Tick();
    }
    platform::setClock(previous);
}

} // namespace

void PrepareScreenshotPlatform()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool SaveScreenshots(TScreens& screens, const QString& folder)
{
    QDir().mkpath(folder);
    bool ok = true;
    auto save = [&](TSkForm* form, const QString& name) {
        if (!form)
            return;
        form->show();
        QCoreApplication::processEvents();
        if (auto* task4 = qobject_cast<TfrmTask4*>(form); task4 && task4->Field())
            PlayAhead(*task4->Field());
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!form->grab().save(file)) {
            std::fprintf(stderr, "trainer: cannot write %s\n", qPrintable(file));
            ok = false;
        }
        form->hide();
    };
    const QList<TSkForm*> forms = screens.forms();
    const QStringList names = screens.names();
    for (int i = 0; i < forms.size(); ++i)
        save(forms.at(i), names.at(i));
    // The handbook open at a page with topics, as a child finds it after a click.
    if (auto* help = qobject_cast<TfrmHelp*>(screens.screen(QStringLiteral("handbook")))) {
        help->OpenPage(QStringLiteral("dat\\help\\child\\order.html"));
        save(help, QStringLiteral("handbook"));
    }
    save(screens.screen(QStringLiteral("worksheets")), QStringLiteral("worksheets"));
    if (auto* album = qobject_cast<TfrmStickers*>(screens.screen(QStringLiteral("stickers")))) {
        album->Select(QStringLiteral("all_numbers"));
        save(album, QStringLiteral("stickers"));
    }
    if (auto* progress = qobject_cast<TfrmProgress*>(screens.screen(QStringLiteral("progress")))) {
        SamplePlayer(screens.players());
        progress->ShowChart(4, false);
        save(progress, QStringLiteral("progress"));
    }
    return ok;
}

namespace {

// The computer as it is, but for the user's data folder.
class TOwnDataFolder : public ISystem
{
public:
    TOwnDataFolder(ISystem& real, QString folder) : m_real(real), m_folder(std::move(folder)) {}
    QString programFolder() const override { return m_real.programFolder(); }
    QString windowsFolder() const override { return m_folder; }
    int driveKind(const QString& path) const override { return m_real.driveKind(path); }
    QString defaultPrinter() const override { return m_real.defaultPrinter(); }
    bool applyWallpaper(const QString& fileName, bool tile) override
    {
        return m_real.applyWallpaper(fileName, tile);
    }

private:
    ISystem& m_real;
    QString m_folder;
};

} // namespace

bool TakeScreenshots(const QString& folder)
{
    ConsoleDialogs console;
    platform::setDialogs(&console); // nobody is there to answer a dialog
    FixedClock fixedClock;
    IClock* realClock = platform::setClock(&fixedClock);
    BlankSettings blankSettings;
    ISettings* realSettings = platform::setSettings(&blankSettings);
    SampleStickers(blankSettings);
    // The players' files of the pictures live in a folder of their own, gone afterwards: the
    // children of this computer are neither read nor changed.
    QTemporaryDir data;
    bool ok = false;
    if (data.isValid()) {
        TOwnDataFolder system(platform::system(), data.path() + u'/');
        ISystem* realSystem = platform::setSystem(&system);
        {
            TScreens screens;
            ok = SaveScreenshots(screens, folder);
        }
        platform::setSystem(realSystem);
    } else {
        std::fprintf(stderr, "trainer: cannot make a temporary folder\n");
    }
    platform::setSettings(realSettings);
    platform::setClock(realClock);
    platform::setDialogs(nullptr);
    return ok;
}
