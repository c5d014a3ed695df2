/*
 * Turns the text of a hot key into one integer and finds the table entry that a key press fires.
 * Text and key events are both reduced to a key code with modifier bits, so matching is a plain
 * integer comparison. Entries keep the order in which they were added, and the index that Match
 * returns is the one the accessors take.
 */
#include "skHotKey.h"

#include <QHash>
#include <Qt>

namespace {

constexpr int ModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

int KeyByName(const QString& name)
{
    static const QHash<QString, int> names = {
        {QStringLiteral("bksp"), Qt::Key_Backspace}, {QStringLiteral("tab"), Qt::Key_Tab},
        {QStringLiteral("esc"), Qt::Key_Escape},     {QStringLiteral("enter"), Qt::Key_Return},
        {QStringLiteral("space"), Qt::Key_Space},    {QStringLiteral("pgup"), Qt::Key_PageUp},
        {QStringLiteral("pgdn"), Qt::Key_PageDown},  {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("home"), Qt::Key_Home},      {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("up"), Qt::Key_Up},          {QStringLiteral("right"), Qt::Key_Right},
        {QStringLiteral("down"), Qt::Key_Down},      {QStringLiteral("ins"), Qt::Key_Insert},
        {QStringLiteral("del"), Qt::Key_Delete},
    };
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        // Qt's codes for Latin letters are those of the capitals, so "a" becomes 0x41, Qt::Key_A.
        return c.isPrint() && !c.isSpace() ? int(c.unicode()) : 0;
    }
    const QString lower = name.toLower();
    if (lower.size() >= 2 && lower.at(0) == QLatin1Char('f')) {
        bool ok = false;
        const int n = lower.mid(1).toInt(&ok);
        // The comparison turns away spellings that toInt accepts, such as "f05"; "f5" gives Key_F1
        // + 4.
        if (ok && n >= 1 && n <= 12 && lower.mid(1) == QString::number(n))
            return Qt::Key_F1 + n - 1;
    }
    return names.value(lower, 0);
}

} // namespace

TShortCut TextToShortCut(const QString& text)
{
    static const QList<QPair<QString, int>> modifiers = {
        {QStringLiteral("shift+"), Qt::ShiftModifier},
        {QStringLiteral("ctrl+"), Qt::ControlModifier},
        {QStringLiteral("alt+"), Qt::AltModifier},
    };
    QString rest = text.trimmed();
    int mods = 0;
    // Passes repeat until no prefix is found, so their order is free: "Alt+Shift+X" loses "alt+"
    // in the first pass and "shift+" in the second.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : modifiers) {
            // A bare "Ctrl+" is not stripped to nothing; it is looked up as a name and gives 0.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                mods |= bit;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    const int key = KeyByName(rest);
    return key == 0 ? 0 : (key | mods);
}

TShortCut MakeShortCut(int key, int modifiers)
{
    // Both Enter keys must give the code that "Enter" has in KeyByName.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    return key | (modifiers & ModifierMask);
}

void TSkHotKey::Add(const QString& text, int pageIndex)
{
    // Only the first star splits, so a command may hold more of them.
    const int star = text.indexOf(QLatin1Char('*'));
    TData entry;
    entry.PageIndex = pageIndex;
    entry.ShortCut = TextToShortCut(star < 0 ? text : text.left(star));
    entry.Command = star < 0 ? QString() : text.mid(star + 1);
    m_entries.push_back(entry);
}

int TSkHotKey::PageIndexOf(int i) const
{
    return i >= 0 && i < Count() ? m_entries[size_t(i)].PageIndex : 0;
}

TShortCut TSkHotKey::ShortCutOf(int i) const
{
    return i >= 0 && i < Count() ? m_entries[size_t(i)].ShortCut : 0;
}

QString TSkHotKey::CommandOf(int i) const
{
    return i >= 0 && i < Count() ? m_entries[size_t(i)].Command : QString();
}

int TSkHotKey::Match(TShortCut shortCut, int currentPage) const
{
    // Entries with unreadable text also hold 0 and would match.
    if (shortCut == 0)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const TData& e = m_entries[size_t(i)];
        if (e.ShortCut == shortCut && (e.PageIndex == -1 || e.PageIndex == currentPage))
            return i;
    }
    return -1;
}
