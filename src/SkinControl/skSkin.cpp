#include "skSkin.h"

#include "Cp1251.h"
#include "DatPack.h"

#include <QStyle>
#include <QVariantMap>
#include <QWidget>

namespace {

const char* const OwnColorsProperty = "skOwnColors";

void ApplyOwnColors(QWidget* widget)
{
    const QVariantMap own = widget->property(OwnColorsProperty).toMap();
    if (own.isEmpty())
        return;
    QPalette palette = widget->palette();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        palette.setColor(QPalette::ColorRole(it.key().toInt()), it.value().value<QColor>());
    widget->setPalette(palette);
}

QString FileNamePart(const QString& path)
{
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool contrast = false;

// The skins of the screens alive, restyled when the contrast changes.
std::vector<TSkSkin*>& LiveSkins()
{
    static std::vector<TSkSkin*> skins;
    return skins;
}

} // namespace

TSkSkin::TSkSkin(QWidget* form) : m_form(form)
{
    LiveSkins().push_back(this);
}

TSkSkin::~TSkSkin()
{
    std::erase(LiveSkins(), this);
}

QString TSkSkin::ReadSheet(const QString& path)
{
    // The theme file goes through the archive; a missing one leaves the unthemed look.
    QString sheet = ArchiveFileExists(path) ? DecodeText(LoadBytes(path)) : QString();
    if (contrast && path.endsWith(QLatin1String(".qss"), Qt::CaseInsensitive)) {
        // Only what differs: later rules of the same weight win.
        const QString strong = path.chopped(4) + QStringLiteral("_contrast.qss");
        if (ArchiveFileExists(strong))
            sheet += QLatin1Char('\n') + DecodeText(LoadBytes(strong));
    }
    return sheet;
}

bool TSkSkin::AddSkin(const QString& path)
{
    if (path.isEmpty() || GetSkin(path))
        return false;
    auto link = std::make_unique<TSkThemeLink>();
    link->ThemeFile = path;
    link->Sheet = ReadSheet(path);
    m_records.push_back({FileNamePart(path), std::move(link)});
    return true;
}

void TSkSkin::SetContrast(bool on)
{
    if (on == contrast)
        return;
    contrast = on;
    for (TSkSkin* skin : LiveSkins())
        skin->restyle();
}

bool TSkSkin::Contrast()
{
    return contrast;
}

void TSkSkin::restyle()
{
    if (!m_form)
        return;
    QList<QWidget*> widgets = m_form->findChildren<QWidget*>();
    widgets.prepend(m_form);
    for (AExEngine& record : m_records) {
        const QString old = record.link->Sheet;
        record.link->Sheet = ReadSheet(record.link->ThemeFile);
        if (record.link->Sheet == old)
            continue;
        // The controls linked to this sheet carry it as their own.
        for (QWidget* widget : widgets) {
            if (widget->styleSheet() == old && !old.isEmpty()) {
                widget->setStyleSheet(record.link->Sheet);
                ApplyOwnColors(widget);
            }
        }
    }
}

TSkThemeLink* TSkSkin::GetSkin(const QString& path) const
{
    const QString name = FileNamePart(path);
    for (const AExEngine& record : m_records)
        if (record.name.compare(name, Qt::CaseInsensitive) == 0)
            return record.link.get();
    return nullptr;
}

void TSkSkin::Apply(QWidget* widget, const TSkThemeLink* link, const QString& themeObject)
{
    if (!widget)
        return;
    if (!link || widget->styleSheet() == link->Sheet) {
        SetThemeObject(widget, themeObject);
        return;
    }
    // The theme object first: the new sheet polishes the widget with it, once.
    if (!themeObject.isEmpty())
        widget->setProperty("theme", themeObject);
    widget->setStyleSheet(link->Sheet);
    if (widget->testAttribute(Qt::WA_WState_Polished))
        ApplyOwnColors(widget);
}

void TSkSkin::SetThemeObject(QWidget* widget, const QString& themeObject)
{
    if (!widget || themeObject.isEmpty() || widget->property("theme").toString() == themeObject)
        return;
    widget->setProperty("theme", themeObject);
    Repolish(widget);
}

void TSkSkin::SetOwnColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QVariantMap own = widget->property(OwnColorsProperty).toMap();
    own.insert(QString::number(int(role)), colour);
    widget->setProperty(OwnColorsProperty, own);
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void TSkSkin::ClearOwnColor(QWidget* widget, QPalette::ColorRole role)
{
    QVariantMap own = widget->property(OwnColorsProperty).toMap();
    if (own.remove(QString::number(int(role))) > 0)
        widget->setProperty(OwnColorsProperty, own);
}

void TSkSkin::Repolish(QWidget* widget)
{
    // Property selectors are matched when the style is applied; a polished widget needs it
    // again. A widget not polished yet gets them at its first polish, and one that no sheet
    // reaches has no selectors to match.
    if (!widget->testAttribute(Qt::WA_WState_Polished) || !widget->testAttribute(Qt::WA_StyleSheet))
        return;
    // The sheet's polish drops what it matched before and matches again; an unpolish first would
    // match the rules once more only to throw them away, and parse the widget's own sheet again.
    widget->style()->polish(widget);
    ApplyOwnColors(widget);
}
