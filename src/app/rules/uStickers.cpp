/*
 * Turns what a child did in the exercises into stickers and keeps both in the settings. A
 * TStickerEvent, built by one of the static functions, goes to TStickerBook::Report, which first
 * lets TStickerCounters::apply count it and then asks the rule of each sticker not yet earned. The
 * rules sit in one list built on first use; its order is also the order of the reported ids, and a
 * sticker's id serves as its settings key and picture name. The book is loaded once when
 * constructed, and afterwards only changed counters are written back. TProblemAnswers stands apart
 * and decides which checks of a problem give a verdict at all.
 */
#include "uStickers.h"

#include "Platform.h"

#include <algorithm>

using TKind = TStickerEvent::TKind;

// The time stays unset here, as in the other builders; Report fills it in from the clock.
TStickerEvent TStickerEvent::Answer(int exercise, int level, bool right)
{
    TStickerEvent e;
    e.kind = TKind::Answer;
    e.exercise = exercise;
    e.level = level;
    e.right = right;
    return e;
}

TStickerEvent TStickerEvent::Round(int exercise, int level, int solved, int mistakes, bool helped,
                                   bool complete)
{
    TStickerEvent e;
    e.kind = TKind::Round;
    e.exercise = exercise;
    e.level = level;
    e.solved = solved;
    e.mistakes = mistakes;
    e.helped = helped;
    e.complete = complete;
    return e;
}

TStickerEvent TStickerEvent::GameOver(int exercise, int level, int solved, int mistakes,
                                      bool helped)
{
    // Passes false for complete, so an event built here cannot satisfy a rule that asks for every
    // number to be found.
    TStickerEvent e = Round(exercise, level, solved, mistakes, helped, false);
    e.over = true;
    return e;
}

TStickerEvent TStickerEvent::Record(int exercise, int level)
{
    TStickerEvent e;
    e.kind = TKind::Record;
    e.exercise = exercise;
    e.level = level;
    return e;
}

TStickerEvent TStickerEvent::Worksheet()
{
    TStickerEvent e;
    e.kind = TKind::Worksheet;
    return e;
}

namespace {

int Grown(int count)
{
    // A count at the limit stays there, and the limit of 1000000000 is far enough below the
    // largest int for count + 1 not to overflow.
    return std::min(count + 1, TStickerCounters::Limit);
}

bool ValidExercise(int exercise)
{
    // An accepted number is safe both as an index into streak, which has MaxNumber + 1 places, and
    // for the shift by exercise - 1, which 0 would make negative.
    return exercise >= 1 && exercise <= exercises::MaxNumber && exercises::Find(exercise);
}

} // namespace

void TStickerCounters::apply(const TStickerEvent& event)
{
    // Rounds, records and worksheets leave the counters alone; their rules look at the event
    // itself.
    if (event.kind != TKind::Answer || !ValidExercise(event.exercise))
        return;
    int& run = streak[size_t(event.exercise)];
    // A wrong answer costs only this exercise's streak: the total, the other streaks and the run
    // of days stay as they are.
    if (!event.right) {
        run = 0;
        return;
    }
    run = Grown(run);
    total = Grown(total);
    // Exercise 3, for example, sets 1 << 2, which is 4; setting the bit again changes nothing.
    exercises |= 1 << (event.exercise - 1);
    const QDate day = event.when.date();
    // Without a usable date the answer still counts for the total and the streak, just not for the
    // days.
    if (!day.isValid())
        return;
    // More right answers on the same day do not lengthen the run.
    if (day == lastDay) {
        dayRun = std::max(dayRun, 1);
        return;
    }
    // A clock set back starts the days afresh, as a gap does.
    dayRun = lastDay.isValid() && lastDay.addDays(1) == day ? Grown(dayRun) : 1;
    // Moved on only after the comparison above has used the old day. With a run of 2 ending on 3
    // May, an answer on 4 May makes it 3, while one on 6 May starts again at 1.
    lastDay = day;
}

int stickers::TopLevel(int exercise)
{
    const TExercise* found = exercises::Find(exercise);
    return found ? found->maxLevel : 0;
}

namespace {

using E = const TStickerEvent&;
using C = const TStickerCounters&;

bool RightIn(E e, int exercise)
{
    return e.kind == TKind::Answer && e.right && e.exercise == exercise;
}

bool AnyRight(E e)
{
    // The same condition under which apply raises the total, so a rule built on this is judged
    // just when the counters have grown, not on a wrong answer or a finished round.
    return e.kind == TKind::Answer && e.right && ValidExercise(e.exercise);
}

bool RoundOf(E e, int exercise)
{
    return e.kind == TKind::Round && e.exercise == exercise;
}

bool RecordOf(E e, int exercise)
{
    return e.kind == TKind::Record && e.exercise == exercise;
}

bool Morning(E e)
{
    const int hour = e.when.time().hour();
    // The upper hour is left out: 8:59 is still morning, 9:00 is not.
    return e.when.isValid() && hour >= stickers::MorningFrom && hour < stickers::MorningUntil;
}

TSticker Make(const char* id, const char* name, const char* rule, std::function<bool(E, C)> earns)
{
    // Ids are plain ASCII, while the names and rules are Cyrillic and need decoding as UTF-8.
    return {QString::fromLatin1(id), QString::fromUtf8(name), QString::fromUtf8(rule),
            std::move(earns)};
}

// An id must not change once in use: the day earned is stored under it, so load would no longer
// find a renamed sticker.
QList<TSticker> MakeStickers()
{
    using namespace stickers;
    // Each helper returns a rule that holds its own copy of the exercise number, since the rule
    // lives on in the list after the helper has returned.
    auto first = [](int ex) { return [ex](E e, C) { return RightIn(e, ex); }; };
    auto ten = [](int ex) {
        // The streak already includes this answer, so the tenth right one in a row takes it from 9
        // to 10 and earns the sticker.
        return [ex](E e, C c) { return RightIn(e, ex) && c.streak[size_t(ex)] >= InARow; };
    };
    auto top = [](int ex) {
        return [ex](E e, C) { return RightIn(e, ex) && e.level >= TopLevel(ex); };
    };
    return {
        Make("first_signs", "Первый знак", "Расставь знаки верно в первый раз", first(1)),
        Make("signs_ten", "Знаток знаков", "Десять примеров со знаками подряд без ошибки", ten(1)),
        Make("signs_top", "Вершина знаков", "Реши пример со знаками на самом трудном уровне",
             top(1)),
        Make("first_brackets", "Первые скобки", "Расставь скобки верно в первый раз", first(2)),
        Make("brackets_ten", "Мастер скобок", "Десять примеров со скобками подряд без ошибки",
             ten(2)),
        Make("brackets_top", "Скобки-великаны", "Реши пример со скобками на самом трудном уровне",
             top(2)),
        Make("first_number", "Первое число", "Найди первое число в быстром счёте", first(3)),
        Make("all_numbers", "Все до одного", "Найди все числа из одного набора цифр",
             [](E e, C) { return RoundOf(e, 3) && e.complete && !e.helped; }),
        Make("clean_round", "Ни одной ошибки",
             "Найди в быстром счёте десять чисел и не ошибись ни разу",
             [](E e, C) { return RoundOf(e, 3) && e.solved >= CleanRound && e.mistakes == 0; }),
        Make("quick_record", "Рекорд скорости", "Поставь новый рекорд в быстром счёте",
             [](E e, C) { return RecordOf(e, 3); }),
        Make("first_catch", "Первый пойманный", "Реши первый падающий пример", first(4)),
        Make("nothing_fell", "Ничего не упало",
             "Сыграй игру с падающими примерами и не урони ни одного",
             // Only once the game is over: until then, the next example may still fall.
             [](E e, C) {
                 // The minimum of solved examples keeps out a game that ended with no mistakes
                 // merely because little or nothing was played.
                 return RoundOf(e, 4) && e.over && e.solved >= NothingFell && e.mistakes == 0;
             }),
        Make("twenty_caught", "Двадцать в игре", "Реши двадцать падающих примеров за одну игру",
             [](E e, C) { return RoundOf(e, 4) && e.solved >= TwentyCaught; }),
        Make("game_record", "Рекорд игры", "Поставь новый рекорд в игре с падающими примерами",
             [](E e, C) { return RecordOf(e, 4); }),
        Make("all_four", "Четыре дороги",
             "Реши верно хотя бы по одному примеру в каждом из четырёх упражнений",
             [](E e, C c) {
                 const int roads = exercises::AllRoadsMask();
                 // Every bit of the mask has to be there, not just some: with a mask of 15, a
                 // value of 7 would still lack one exercise.
                 return AnyRight(e) && (c.exercises & roads) == roads;
             }),
        Make("hundred", "Сотня", "Дай сто верных ответов",
             [](E e, C c) { return AnyRight(e) && c.total >= Hundred; }),
        Make("five_hundred", "Пятьсот", "Дай пятьсот верных ответов",
             [](E e, C c) { return AnyRight(e) && c.total >= FiveHundred; }),
        Make("three_days", "Три дня подряд", "Занимайся три дня подряд",
             [](E e, C c) { return AnyRight(e) && c.dayRun >= DaysInARow; }),
        Make("early_bird", "Ранняя пташка", "Реши пример до девяти часов утра",
             [](E e, C) { return AnyRight(e) && Morning(e); }),
        Make("worksheet", "Листок в руках", "Напечатай или сохрани лист с примерами",
             [](E e, C) { return e.kind == TKind::Worksheet; }),
    };
}

} // namespace

const QList<TSticker>& Stickers()
{
    // Built once and never altered, which keeps the pointers handed out by FindSticker valid.
    static const QList<TSticker> all = MakeStickers();
    return all;
}

const TSticker* FindSticker(const QString& id)
{
    for (const TSticker& sticker : Stickers()) {
        if (sticker.id == id)
            return &sticker;
    }
    return nullptr;
}

QString StickerPicture(const QString& id, bool earned, bool small)
{
    // "_small" comes before "_grey"; StickerOfPicture relies on this order when it takes the
    // endings off again.
    return QStringLiteral("dat\\stickers\\") + id + (small ? QStringLiteral("_small") : QString()) +
           (earned ? QString() : QStringLiteral("_grey")) + QStringLiteral(".png");
}

QString StickerOfPicture(const QString& file)
{
    // Accepts either kind of slash. With neither, both searches give -1 and the name starts at 0,
    // the whole text.
    const qsizetype slash = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    QString name = file.mid(slash + 1).toLower();
    if (!name.endsWith(QLatin1String(".png")))
        return {};
    name.chop(4);
    // The outer ending goes first: "first_signs_small_grey" becomes "first_signs_small", then
    // "first_signs". The other way round, "_small" would not yet be at the end and would be left
    // in the name.
    for (const QLatin1String suffix : {QLatin1String("_grey"), QLatin1String("_small")}) {
        if (name.endsWith(suffix))
            name.chop(suffix.size());
    }
    return FindSticker(name) ? name : QString();
}

// ---- the book in the settings

namespace {

// "Software\Trainer\Stickers" holds the counters, its "Earned" the day of each sticker.
QString EarnedGroup(const QString& group)
{
    return group + QStringLiteral("\\Earned");
}

QString StreakKey(int exercise)
{
    return QStringLiteral("streak") + QString::number(exercise);
}

// A count written by us, or garbage: anything but a whole number from 0 is none.
int ReadCount(const QVariant& value)
{
    bool ok = false;
    // Read as 64 bits so that a number too large for int, such as 3000000000, is cut to the limit
    // below instead of counting as unreadable.
    const qlonglong n = value.toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return 0;
    return int(std::min<qlonglong>(n, TStickerCounters::Limit));
}

QDate ReadDay(const QVariant& value)
{
    // Unreadable text gives an invalid date, which load takes as a sticker not earned or as no
    // last day.
    return QDate::fromString(value.toString().trimmed(), Qt::ISODate);
}

QString DayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

} // namespace

TStickerBook::TStickerBook(QString group, ISettings* store)
    : m_group(std::move(group)), m_store(store)
{
    load();
}

ISettings& TStickerBook::store() const
{
    return m_store ? *m_store : platform::settings();
}

void TStickerBook::load()
{
    const ISettings& settings = store();
    // Emptied first, so that a second load also drops stickers no longer in the store.
    m_earned.clear();
    for (const TSticker& sticker : Stickers()) {
        const QDate day = ReadDay(settings.value(EarnedGroup(m_group), sticker.id));
        if (day.isValid())
            m_earned.insert(sticker.id, day);
    }
    TStickerCounters c;
    c.total = ReadCount(settings.value(m_group, QStringLiteral("total")));
    // The mask removes bits that belong to no exercise.
    c.exercises =
        ReadCount(settings.value(m_group, QStringLiteral("exercises"))) & exercises::AllMask();
    for (const TExercise& exercise : exercises::All()) {
        const int e = exercise.number;
        c.streak[size_t(e)] = ReadCount(settings.value(m_group, StreakKey(e)));
    }
    c.lastDay = ReadDay(settings.value(m_group, QStringLiteral("last_day")));
    // A run needs its last day; a day played is a run of one at least.
    c.dayRun = c.lastDay.isValid()
                   ? std::max(1, ReadCount(settings.value(m_group, QStringLiteral("day_run"))))
                   : 0;
    m_counters = c;
}

QStringList TStickerBook::Report(const TStickerEvent& event)
{
    TStickerEvent e = event;
    // Has to come before apply and the rules, as the run of days and the morning rule both read
    // the time.
    if (!e.when.isValid())
        e.when = platform::clock().now();
    // Kept so that save can tell which counters this event changed.
    const TStickerCounters before = m_counters;
    // Counted before any rule is asked: the hundredth right answer must already show a total of
    // 100.
    m_counters.apply(e);
    QStringList won;
    for (const TSticker& sticker : Stickers()) {
        // Testing for an earned sticker first keeps its original day and stops it from being
        // reported twice.
        if (earned(sticker.id) || !sticker.earns(e, m_counters))
            continue;
        // An invalid day would be stored as text that load cannot read, and the sticker would be
        // lost at the next start.
        const QDate day = e.when.date().isValid() ? e.when.date() : QDate::currentDate();
        m_earned.insert(sticker.id, day);
        store().setValue(EarnedGroup(m_group), sticker.id, DayText(day));
        won << sticker.id;
    }
    save(before);
    return won;
}

void TStickerBook::save(const TStickerCounters& before) const
{
    ISettings& settings = store();
    const TStickerCounters& c = m_counters;
    // Compares with the counters in memory before the event, not with the store, so unreadable
    // text stored there remains until its counter changes.
    auto put = [&](const QString& key, int now, int was) {
        if (now != was)
            settings.setValue(m_group, key, QString::number(now));
    };
    put(QStringLiteral("total"), c.total, before.total);
    put(QStringLiteral("exercises"), c.exercises, before.exercises);
    for (const TExercise& exercise : exercises::All()) {
        const int e = exercise.number;
        put(StreakKey(e), c.streak[size_t(e)], before.streak[size_t(e)]);
    }
    if (c.lastDay != before.lastDay)
        settings.setValue(m_group, QStringLiteral("last_day"), DayText(c.lastDay));
    put(QStringLiteral("day_run"), c.dayRun, before.dayRun);
}

QStringList TStickerBook::earnedIds() const
{
    QStringList ids;
    // Goes through the album's list because a QHash keeps its keys in no dependable order.
    for (const TSticker& sticker : Stickers()) {
        if (earned(sticker.id))
            ids << sticker.id;
    }
    return ids;
}

std::optional<bool> TProblemAnswers::verdict(bool right)
{
    // An empty result means there is nothing to report, unlike false, which is a wrong answer and
    // ends a streak.
    if (m_done)
        return std::nullopt;
    // Wrong checks count even after help was asked, and the problem stays open for another try.
    if (!right)
        return false;
    // Set before the question of help, so a problem solved with help is closed too; otherwise a
    // later wrong check of it would still end the streak.
    m_done = true;
    if (m_helped)
        return std::nullopt;
    return true;
}
