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
    QString ThemeFile;  // the path as given
    QString Sheet;      // empty when the file is missing or empty: the unthemed look
    bool Found = false; // the file was there (an empty one gives no sheet either)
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
    // The file-name part of the skin whose sheet this is; empty when none of this screen's.
    QString NameOfSheet(const QString& sheet) const;

    // Links the widget to the sheet and sets its theme object (when not empty); a new sheet
    // finds the theme object already set.
    static void Apply(QWidget* widget, const TSkThemeLink* link, const QString& themeObject);
    static void SetThemeObject(QWidget* widget, const QString& themeObject);

    // A colour the structure file gives the control itself ("font", "color"). Re-polishing
    // puts back the palette the widget had before its first polish; Repolish keeps these.
    static void SetOwnColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
    static void ClearOwnColor(QWidget* widget, QPalette::ColorRole role);
    static QColor OwnColor(const QWidget* widget, QPalette::ColorRole role);
    // The colour the sheet's rules give the widget's role, which is what its text is drawn in
    // whatever the widget's own; invalid when no rule sets it. Polishes the widget.
    static QColor SheetColor(QWidget* widget, QPalette::ColorRole role);
    // Grows by one with every SetOwnColor: tells the builder which key gave a control a colour.
    static quint64 OwnColorChanges();
    // Matches the widget's property selectors again after a property changed.
    static void Repolish(QWidget* widget);

    // The sheet that styles the widget: its own or the nearest ancestor's in its window.
    static QString SheetOf(const QWidget* widget);
    // The theme objects the sheet names for the widget's class ([theme="..."] after a type the
    // widget is, or after no type), sorted.
    static QStringList ThemesFor(const QString& sheet, const QWidget* widget);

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
