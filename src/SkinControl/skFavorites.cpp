// Favourites, history menus and the saved window position of a screen.
#include "skFavorites.h"
#include "Log.h"
#include "Platform.h"
#include "TextUtils.h"
#include "skForm.h"
#include "skHistory.h"
#include "skPopMenu.h"
#include "skUseStract_p.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int maxFavorites = 20;

// The settings name of one favourite; the list is kept newest first, so number 0 is the newest.
QString favoriteName(int n)
{
    return QStringLiteral("favorite_%1").arg(n);
}

QString noRegKey(const char* who)
{
    return QString::fromLatin1(who) + QStringLiteral(". Укажите путь в реестре (reg_dat для form)");
}

// Only the targets decide whether two favourites are the same; another caption or letter case does
// not make a new one.
bool sameTarget(const QString& entry, const QString& target)
{
    return sk::favorite::Target(entry).compare(target, Qt::CaseInsensitive) == 0;
}

// The menus are looked up by name on each call, so no pointers to them are kept. Names that match
// no popup menu are passed over.
QList<TSkPopMenu*> favoriteMenuList(TSkStract& stract)
{
    QList<TSkPopMenu*> menus;
    for (const QString& name : stract.favoriteMenus().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (auto* menu = stract.Find<TSkPopMenu>(name))
            menus << menu;
    return menus;
}

} // namespace

namespace sk::favorite {

// The caption may hold "=" ("2+2=4"): it is written as "\=" (and "\" as "\\"), so that the first
// bare "=" always ends the caption.
QString MakeEntry(const QString& caption, const QString& target)
{
    QString escaped = caption;
    // Backslashes have to be doubled first; done second, this step would also double those just
    // put before each =. Caption 2+2=4 with target a*1 becomes 2+2\=4=a*1.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('='), QLatin1String("\\="));
    return escaped + QLatin1Char('=') + target;
}

// Reverses MakeEntry: a backslash makes the next character literal, and the first bare = ends the
// caption. The target is taken as it stands, further = signs included. Without a bare = the whole
// text is the caption and the target is empty.
std::pair<QString, QString> Split(const QString& entry)
{
    QString caption;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (c == QLatin1Char('\\') && i + 1 < entry.size()) {
            caption += entry.at(++i);
        } else if (c == QLatin1Char('=')) {
            return {caption, entry.mid(i + 1)};
        } else {
            caption += c;
        }
    }
    return {caption, QString()};
}

QString Target(const QString& entry)
{
    return Split(entry).second;
}

} // namespace sk::favorite

void TSkStract::WriteReg(const QString& name, const QString& value)
{
    if (d->regKey.isEmpty()) {
        ShowError(noRegKey("WriteReg"));
        return;
    }
    platform::settings().setValue(d->regKey, name, value);
}

QString TSkStract::ReadReg(const QString& name)
{
    if (d->regKey.isEmpty()) {
        ShowError(noRegKey("WriteReg"));
        return {};
    }
    return platform::settings().value(d->regKey, name).toString();
}

QStringList TSkStract::favorites() const
{
    return d->favorites.value_or(QStringList());
}

// Puts a new favourite first in the list, then shows it in the favourites menus; the list is what
// gets saved. A target already listed keeps its old place and caption.
void TSkStract::AddFavorite(const QString& entry)
{
    if (d->favoriteMenus.isEmpty()) {
        ShowError(QStringLiteral("AddFavorite. Укажите меню которое хранит избранное (favorite)"));
        return;
    }
    if (!d->favorites)
        d->favorites.emplace();
    QStringList& list = *d->favorites;
    const auto [caption, target] = sk::favorite::Split(entry);
    // Whole targets: "…*1" is not "…*12".
    for (const QString& old : std::as_const(list))
        if (sameTarget(old, target))
            return;
    list.prepend(entry);
    if (list.size() > maxFavorites)
        list.removeLast();
    for (TSkPopMenu* menu : favoriteMenuList(*this)) {
        if (menu->GlobAction.isEmpty()) {
            ShowError(menu->objectName() +
                      QStringLiteral(".AddFavorite. Пропишите в меню glob_action для работы "
                                     "избранного"));
            return;
        }
        QString action;
        // With nil the target is itself the command to raise; otherwise it is inserted as a
        // parameter into the menu's own command, and two targets may then give the same action.
        if (menu->GlobAction.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
            action = target;
            if (menu->FindByAction(action))
                return;
        } else {
            action = InsertParam(menu->GlobAction, target, true);
            if (TSkItem* same = menu->FindByAction(action)) {
                // Copied now, because the item must not be read once it has been deleted.
                const QString key = same->Key;
                menu->DeleteAt(int(menu->Items.indexOf(same)));
                // The entry it stood for goes too, unless it is the one just added.
                for (qsizetype i = 1; i < list.size(); ++i)
                    if (sameTarget(list.at(i), key)) {
                        list.removeAt(i);
                        break;
                    }
            }
        }
        // Favourites sit between FixedCount items at the top and LastCount at the bottom, newest
        // first. With 2 fixed, 1 last and 20 favourites there are 23 items; the new one makes 24,
        // and deleting index 24 - 1 - 1 = 22 drops the oldest.
        TSkItem* item = menu->InsertItem(menu->FixedCount, caption, QString(), action);
        item->Key = target;
        if (menu->Count() > menu->FixedCount + menu->LastCount + maxFavorites)
            menu->DeleteAt(menu->Count() - menu->LastCount - 1);
    }
}

// Menu items are matched by Key, which AddFavorite sets to the target. The settings change only
// when WriteFavorites runs.
void TSkStract::DeleteFavorite(const QString& target)
{
    if (!d->favorites)
        return;
    QStringList& list = *d->favorites;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const QString& entry) { return sameTarget(entry, target); });
    if (it == list.end())
        return;
    list.erase(it);
    for (TSkPopMenu* menu : favoriteMenuList(*this))
        menu->DeleteByKey(target);
}

void TSkStract::ReadFavorite()
{
    if (d->favoriteMenus.isEmpty())
        return;
    if (d->regKey.isEmpty()) {
        ShowError(noRegKey("ReadFavorite"));
        return;
    }
    // Counts down because AddFavorite puts each entry in front: number 0 is added last and so ends
    // up first again.
    for (int n = maxFavorites; n >= 0; --n) {
        const QString entry = platform::settings().value(d->regKey, favoriteName(n)).toString();
        if (!entry.isEmpty())
            AddFavorite(entry);
    }
}

// Rewrites the list from number 0 and removes the leftover numbers, or a deleted favourite would
// come back at the next read. With 3 left of 5, favorite_0 to favorite_2 are written and
// favorite_3 and favorite_4 removed. A list that was never created leaves the settings untouched.
void TSkStract::WriteFavorites()
{
    // Also run while the screen is destroyed: a missing "reg_dat" was reported when it was built.
    if (!d->favorites || d->regKey.isEmpty())
        return;
    const QStringList& list = *d->favorites;
    ISettings& settings = platform::settings();
    for (int i = 0; i < list.size(); ++i)
        settings.setValue(d->regKey, favoriteName(i), list.at(i));
    const QStringList stored = settings.keys(d->regKey);
    for (int n = int(list.size()); n < maxFavorites; ++n)
        if (stored.contains(favoriteName(n), Qt::CaseInsensitive))
            settings.remove(d->regKey, favoriteName(n));
}

void TSkStract::SavePosition()
{
    TSkForm* form = d->form;
    if (!form || d->regKey.isEmpty())
        return;
    // A maximised or minimised window saves the place it would return to, and a hidden one the
    // place it had when it was hidden, if that is known.
    const QRect r =
        form->isMaximized() || form->isMinimized() ? form->normalGeometry() : form->placeToKeep();
    if (!r.isValid())
        return;
    platform::settings().setValue(d->regKey, QStringLiteral("pos_") + d->formName,
                                  QStringLiteral("%1;%2;%3;%4;%5")
                                      .arg(r.top())
                                      .arg(r.left())
                                      .arg(r.width())
                                      .arg(r.height())
                                      .arg(form->isMaximized() ? 1 : 0));
}

void TSkStract::LoadPosition()
{
    const QString name = QStringLiteral("pos_") + d->formName;
    const QString text = ReadReg(name);
    if (text.isEmpty())
        return;
    TSkForm* form = d->form;
    const std::optional<sk::favorite::Position> pos = sk::favorite::ParsePosition(text);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // A malformed text, or a place wholly outside the primary screen's available area, is logged
    // and the window stays where it is.
    if (!pos || (area.isValid() && !area.intersects(pos->rect))) {
        WriteLog(QStringLiteral("%1: the stored place \"%2\" of the window is ignored")
                     .arg(form->structFile(), text));
        return;
    }
    QRect r = pos->rect;
    if (area.isValid()) {
        // Never below the window's minimum: a window larger than the screen is drawn smaller
        // as a whole when it shows.
        r.setSize(r.size().boundedTo(area.size()).expandedTo(form->minimumSize()));
        // Moves the window inside the area. With an area from 0 to 1919, width 783 and left 1700,
        // the limit is 1919 - 783 + 1 = 1137, so left becomes 1137. A window wider than the area
        // starts at the area's left edge.
        r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() - r.width() + 1)));
        r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() - r.height() + 1)));
    }
    // Set before the maximised state, so that this is the place the window returns to afterwards.
    form->setGeometry(r);
    if (pos->maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

namespace sk::favorite {

// Needs at least four whole numbers, each within 100000 either way, with width and height above
// zero. The fifth part may be absent, and only 1 means maximised.
std::optional<Position> ParsePosition(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 4)
        return std::nullopt;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || n[i] < -100000 || n[i] > 100000)
            return std::nullopt;
    }
    if (n[2] <= 0 || n[3] <= 0)
        return std::nullopt;
    Position pos;
    // The text gives top before left, while QRect takes left first: 109;200;783;540 becomes x 200,
    // y 109.
    pos.rect = QRect(n[1], n[0], n[2], n[3]);
    pos.maximized = parts.size() > 4 && parts.at(4).trimmed() == QLatin1String("1");
    return pos;
}

} // namespace sk::favorite

// Rebuilds a history menu; menu_show calls this right before opening it. A menu with none of the
// three flags is left alone. The others are emptied first, so they stay empty when the target has
// no history.
void TSkStract::FillHistoryMenu(TSkPopMenu* menu)
{
    if (!menu || (!menu->HistoryBack && !menu->HistoryPrev && !menu->HistoryFull))
        return;
    menu->Clear();
    QWidget* target = FindComponent(menu->HistoryTarget, QStringLiteral("html"));
    const bool page = target != nullptr;
    if (!target)
        target = FindComponent(menu->HistoryTarget, QStringLiteral("tree"));
    auto* history = qobject_cast<TSkHistorySource*>(target);
    if (!history)
        return;
    const int count = history->historyCount();
    const int current = history->historyCurrent();
    auto add = [&](int index, bool mark) {
        if (!history->historyAlive(index))
            return;
        QString action =
            (page ? QStringLiteral("html_go_history*") : QStringLiteral("tree_go_history*")) +
            menu->HistoryTarget + QLatin1Char('*') + QString::number(index);
        if (page && !menu->GlobAction.isEmpty())
            action += QStringLiteral("//") +
                      InsertParam(menu->GlobAction, history->historyFile(index), true);
        TSkItem* item = menu->AddItem(history->historyCaption(index), action, QString());
        if (mark && history->historySelected(index)) {
            item->setCheckable(true);
            item->setChecked(true);
        }
    };
    // The full list, with the selected entries checked, is for trees only; an html target goes on
    // to the two flags below.
    if (menu->HistoryFull && !page) {
        for (int i = 0; i < count; ++i)
            add(i, true);
        return;
    }
    // With 5 entries and current 2, HistoryBack lists 3 and 4 and HistoryPrev lists 0 and 1; the
    // current entry is left out.
    if (menu->HistoryBack)
        for (int i = current + 1; i < count; ++i)
            add(i, false);
    if (menu->HistoryPrev)
        for (int i = 0; i < current && i < count; ++i)
            add(i, false);
}
