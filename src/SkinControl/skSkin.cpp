#include "skSkin.h"

#include "Cp1251.h"
#include "DatPack.h"

#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QVariantMap>
#include <QWidget>
#include <utility>

namespace {

const char* const OwnColorsProperty = "skOwnColors";
quint64 OwnColorCounter = 0;

// Of every compound selector that names a theme: its type (empty for none or "*") and the theme.
using ThemeRules = std::vector<std::pair<QString, QString>>;

ThemeRules ReadThemes(const QString& sheet)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression separators(QStringLiteral("[\\s,>+~]+"));
    static const QRegularExpression theme(
        QStringLiteral("\\[\\s*theme\\s*=\\s*[\"']?([^\"'\\]]*?)[\"']?\\s*\\]"));
    static const QRegularExpression type(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*"));
    QString text = sheet;
    text.remove(comments);
    ThemeRules rules;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            break;
        const QString selectors = text.mid(at, open - at);
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        at = close < 0 ? text.size() : close + 1;
        if (!selectors.contains(QLatin1String("theme")))
            continue;
        for (const QString& compound : selectors.split(separators, Qt::SkipEmptyParts)) {
            auto it = theme.globalMatch(compound);
            if (!it.hasNext())
                continue;
            const QString name = type.match(compound).captured(0);
            while (it.hasNext())
                rules.emplace_back(name, it.next().captured(1).trimmed());
        }
    }
    return rules;
}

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
    link->Found = ArchiveFileExists(path);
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

QString TSkSkin::NameOfSheet(const QString& sheet) const
{
    for (const AExEngine& record : m_records)
        if (!sheet.isEmpty() && record.link->Sheet == sheet)
            return record.name;
    return QString();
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
    ++OwnColorCounter;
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

QColor TSkSkin::OwnColor(const QWidget* widget, QPalette::ColorRole role)
{
    return widget->property(OwnColorsProperty)
        .toMap()
        .value(QString::number(int(role)))
        .value<QColor>();
}

QColor TSkSkin::SheetColor(QWidget* widget, QPalette::ColorRole role)
{
    widget->ensurePolished();
    const QColor own = OwnColor(widget, role);
    if (!own.isValid() || !widget->testAttribute(Qt::WA_StyleSheet))
        return QColor();
    // Polished afresh from a palette with its own colours, the widget gets the sheet's colour
    // wherever a rule sets one (the rules' colours are what its text is drawn in). Its palette
    // is then left as it was.
    const QPalette saved = widget->palette();
    widget->style()->unpolish(widget);
    ApplyOwnColors(widget);
    widget->style()->polish(widget);
    const QColor sheet = widget->palette().color(QPalette::Active, role);
    widget->setPalette(saved);
    return sheet == own ? QColor() : sheet;
}

quint64 TSkSkin::OwnColorChanges()
{
    return OwnColorCounter;
}

QString TSkSkin::SheetOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            return w->styleSheet();
        if (w->isWindow())
            break;
    }
    return QString();
}

QStringList TSkSkin::ThemesFor(const QString& sheet, const QWidget* widget)
{
    // A screen has one or two sheets, each asked for by many controls.
    static QHash<QString, ThemeRules> read;
    auto it = read.constFind(sheet);
    if (it == read.constEnd()) {
        if (read.size() > 16)
            read.clear();
        it = read.insert(sheet, ReadThemes(sheet));
    }
    QStringList themes;
    for (const auto& [type, name] : *it) {
        if ((type.isEmpty() || widget->inherits(type.toLatin1().constData())) &&
            !themes.contains(name))
            themes << name;
    }
    themes.sort();
    return themes;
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
