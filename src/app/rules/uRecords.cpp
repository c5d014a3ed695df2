#include "uRecords.h"

#include "Platform.h"

#include <QStringList>

namespace {

// One settings group for all exercises: "Records/task3", key "level2", value "65 2".
const QString Group = QStringLiteral("Records");

QString LevelKey(int level)
{
    return QStringLiteral("level") + QString::number(level);
}

} // namespace

TRecords::TRecords(QString exercise, TBetter better, ISettings* store)
    : m_exercise(std::move(exercise)), m_better(std::move(better)), m_store(store)
{
}

QString TRecords::GroupOf(const QString& exercise)
{
    return Group + u'\\' + exercise;
}

TRecords::TResult TRecords::best(int level) const
{
    const ISettings& store = m_store ? *m_store : platform::settings();
    const QString text = store.value(GroupOf(m_exercise), LevelKey(level)).toString().trimmed();
    TResult result;
    if (text.isEmpty())
        return result;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0)
            return {}; // edited by hand beyond reading: as if there were no record
        result.append(n);
    }
    return result;
}

bool TRecords::offer(int level, const TResult& result)
{
    const TResult record = best(level);
    // A record of another shape (an older program's) gives way to the first new result.
    if (record.size() == result.size() && !m_better(result, record))
        return false;
    QStringList parts;
    for (int n : result)
        parts.append(QString::number(n));
    ISettings& store = m_store ? *m_store : platform::settings();
    store.setValue(GroupOf(m_exercise), LevelKey(level), parts.join(u' '));
    return true;
}
