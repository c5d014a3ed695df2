#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

// One loaded skin file: a Qt style sheet read through the archive. A control linked to it gets
// the sheet; its theme object becomes the widget property "theme", so rules select it as
// QPushButton[theme="default"].
struct TSkThemeLink
{
    QString ThemeFile; // the path as given
    QString Sheet;     // empty when the file is missing or empty: the unthemed look
};

// The skin files loaded on one screen, each once (by file name, ignoring case).
class TSkSkin
{
public:
    explicit TSkSkin(QWidget* form);
    ~TSkSkin();
    TSkSkin(const TSkSkin&) = delete;
    TSkSkin& operator=(const TSkSkin&) = delete;

    // False for an empty path or a file name already loaded; otherwise reads the sheet, and with
    // high contrast on the sheet of the same name ending in "_contrast.qss" after it.
    bool AddSkin(const QString& path);

    // High contrast for every screen: the skins of the screens already open are read again and
    // their controls restyled.
    static void SetContrast(bool on);
    static bool Contrast();
    // The link of the first record with the file-name part of path, or none.
    TSkThemeLink* GetSkin(const QString& path) const;
    int Count() const { return int(m_records.size()); }

    // Links the widget to the sheet and sets its theme object (when not empty); a new sheet
    // finds the theme object already set.
    static void Apply(QWidget* widget, const TSkThemeLink* link, const QString& themeObject);
    static void SetThemeObject(QWidget* widget, const QString& themeObject);

    // A colour the structure file gives the control itself ("font", "color"). Re-polishing
    // puts back the palette the widget had before its first polish; Repolish keeps these.
    static void SetOwnColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
    static void ClearOwnColor(QWidget* widget, QPalette::ColorRole role);
    // Matches the widget's property selectors again after a property changed.
    static void Repolish(QWidget* widget);

private:
    struct AExEngine
    {
        QString name;
        std::unique_ptr<TSkThemeLink> link;
    };
    static QString ReadSheet(const QString& path);
    void restyle();

    QWidget* m_form;
    std::vector<AExEngine> m_records;
};
