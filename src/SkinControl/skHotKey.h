#pragma once

#include <QString>
#include <vector>

// A shortcut: a Qt key code or-ed with the Shift, Control and Alt modifier bits; 0 matches
// nothing.
using TShortCut = int;

// Menu notation: optional "Shift+", "Ctrl+", "Alt+" and a key name (one character, "F1".."F12",
// "BkSp", "Tab", "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up",
// "Right", "Down", "Ins", "Del"); anything else gives 0.
TShortCut TextToShortCut(const QString& text);
// The shortcut of a key event's key and modifiers (other modifier bits are dropped).
TShortCut MakeShortCut(int key, int modifiers);

// The hot-key table of one form.
class TSkHotKey
{
public:
    struct TData
    {
        int PageIndex = -1; // -1: every page
        QString Command;
        TShortCut ShortCut = 0;
    };

    // text is a shortcut text, "*" and a command string.
    void Add(const QString& text, int pageIndex);
    int Count() const { return int(m_entries.size()); }
    int PageIndexOf(int i) const;
    TShortCut ShortCutOf(int i) const;
    QString CommandOf(int i) const;
    // Index of the first entry that fires for the shortcut on the page, or -1.
    int Match(TShortCut shortCut, int currentPage) const;

private:
    std::vector<TData> m_entries;
};
