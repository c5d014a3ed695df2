#pragma once

#include <QList>
#include <QString>
#include <functional>

class ISettings;

// The best result of one exercise at each level, kept in the user's settings (or in a player's
// file, through the same interface) so that a child can try to beat it another day. A result is a
// few whole numbers (seconds, errors, a count ...); which of two is better is the exercise's own
// rule.
class TRecords
{
public:
    using TResult = QList<int>;
    // True when the first result beats the second.
    using TBetter = std::function<bool(const TResult& result, const TResult& record)>;

    // Without a store the records live in the settings installed at the time of each call.
    TRecords(QString exercise, TBetter better, ISettings* store = nullptr);

    // The settings group of an exercise's records: "Records\task3", keys "level<n>".
    static QString GroupOf(const QString& exercise);

    // The level's record; empty while there is none (or what is stored cannot be read).
    TResult best(int level) const;
    // Keeps result as the level's record when there is none yet or it is better; true then.
    bool offer(int level, const TResult& result);
    // Another player's store from now on; null for the settings.
    void setStore(ISettings* store) { m_store = store; }

private:
    QString m_exercise;
    TBetter m_better;
    ISettings* m_store;
};
