/*
 * Turns the sections of a structure file into the controls of a form, then serves the finished
 * screen: look-ups by name, actions, resizing and list hints. LoadStructure and LoadStructureText
 * fill the ini reader and call build(), which copies the sections into entries and makes the form
 * first, then the menus, then the other objects, each container before its children. makeObject
 * puts every control it creates into the object store, and the look-ups read that store. Errors
 * met during a build are gathered and told together at its end; later ones are told one at a time.
 * TSkStract mostly forwards to TSkStractPrivate, which holds the shared state, while the key and
 * dispatch helpers work on that same private part.
 */
#include "skUseStract.h"

#include "skUseStract_p.h"

#include "skTypeContext.h"

#include "Convert.h"
#include "DatPack.h"
#include "Errors.h"
#include "PakIniFile.h"
#include "PathUtils.h"
#include "Platform.h"
#include "TextUtils.h"
#include "ValueUtils.h"
#include "controls/TSkFlash.h"
#include "controls/TSkImage.h"
#include "controls/TSkMedia.h"
#include "controls/skControls.h"
#include "skApplication.h"
#include "skForm.h"
#include "skLayout.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skRegistry.h"
#include "skScrollBox.h"
#include "skSectionKeys.h"
#include "skSkin.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// A value every reading of a size takes as this number of pixels: digits, maybe a minus.
bool PlainPixels(const QString& value)
{
    // Only a view into value, so nothing is copied; for "-120" it covers "120".
    const QStringView digits =
        value.startsWith(QLatin1Char('-')) ? QStringView(value).mid(1) : QStringView(value);
    // A lone "-" leaves no digits and is refused. Nine digits at most keep the number within an
    // int: 999999999 fits, while a ten-digit value might not, and makeObject hands accepted values
    // on to StrToInt.
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    // The range is spelt out because QChar::isDigit would also accept the digits of other scripts.
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The section's keys resize the control in both directions, whatever size it had before.
bool SizedByKeys(const QStringList& lines)
{
    // One direction is not enough: if either value is empty or not plain pixels, makeObject has to
    // let show() find a size first.
    return PlainPixels(sk::section::Value(lines, QLatin1String("width"))) &&
           PlainPixels(sk::section::Value(lines, QLatin1String("height")));
}

// Swallows one PolishRequest of a control that is still hidden. makeObject installs it on controls
// whose showing is left to their parent. It keeps no state, so a single instance serves all of
// them.
class PolishOnShow : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::PolishRequest)
            return false;
        // Taken off before the decision, so it acts once for each installation and later polish
        // requests pass untouched.
        watched->removeEventFilter(this);
        // True stops the event here; a control that is visible by now gets its polish as usual.
        // The cast relies on the filter being installed on widgets only.
        return !static_cast<QWidget*>(watched)->isVisible();
    }
};

// The widget children of a container go into: the content of a scroll box.
QWidget* ChildArea(QWidget* container)
{
    // A scroll area that has no content widget yet takes the children itself, so the result is
    // null only for a null container.
    if (auto* box = qobject_cast<QScrollArea*>(container))
        return box->widget() ? box->widget() : box;
    return container;
}

// A line of the file that is none of section, key, comment or blank, said in the author's
// terms: what is wrong with it and what became of the lines after it.
QString BadLineText(const TPakIniFile::BadLine& bad)
{
    // A longer line is cut and marked: 61 characters show as the first 60 and an ellipsis.
    constexpr qsizetype shown = 60;
    const QString quoted =
        QStringLiteral("«") +
        (bad.text.size() > shown ? bad.text.left(shown) + QStringLiteral("…") : bad.text) +
        QStringLiteral("»");
    const qsizetype eq = bad.text.indexOf(QLatin1Char('='));
    // Only a line without "=" is taken for a failed section header; "[a=1" goes on to the key
    // cases below.
    if (bad.text.startsWith(QLatin1Char('[')) && eq < 0) {
        // "[main] x" has its bracket, so the text after it is to blame; "[main" lacks the bracket.
        const QString why = bad.text.contains(QLatin1Char(']'))
                                ? QStringLiteral(": после «]» ничего не должно стоять")
                                : QStringLiteral(": нет закрывающей скобки «]»");
        // The refused header opens no section, so the keys below it stay with the section that was
        // open before, or with none when the file had not opened one yet.
        const QString after =
            bad.section.isEmpty()
                ? QStringLiteral("; ключи ниже до следующего раздела не действуют")
                : QStringLiteral("; ключи ниже достаются разделу [") + bad.section +
                      QLatin1Char(']');
        return QStringLiteral("Строка ") + quoted + QStringLiteral(" — не раздел") + why + after;
    }
    if (eq < 0)
        return QStringLiteral("Строка ") + quoted +
               QStringLiteral(" — не раздел, не ключ и не комментарий: у ключа нужен знак «=», "
                              "комментарий начинается с «;»");
    // A line such as "=5" or "  =5" ends here, as nothing but blanks stands before the sign.
    if (bad.text.left(eq).trimmed().isEmpty())
        return QStringLiteral("Строка ") + quoted + QStringLiteral(" — ключ без имени");
    // What remains has a name and a "=", so the only complaint left is its place in the file.
    return QStringLiteral("Ключ ") + quoted +
           QStringLiteral(" стоит до первого раздела и не относится ни к одному объекту");
}

// Asks the parser itself, so that this test cannot disagree with the real reading. Only TError
// counts as a refusal; other exceptions go on to the caller.
bool ColourReads(const QString& text)
{
    try {
        ParseColor(text);
        return true;
    } catch (const TError&) {
        return false;
    }
}

// ValueErrorText puts this text inside a sentence and swaps its first character for a lower-case
// letter, so the message has to go on starting with that same word.
QString ColourText(const QString& colour)
{
    return QStringLiteral("Цвет «") + colour +
           QStringLiteral("» не прочитан: нужен знак «#» и шесть шестнадцатеричных цифр 0–9, "
                          "A–F (красный, зелёный, синий), например #1D3557");
}

// A value the reader refused, told by what the key holds: the reader's own words name neither
// the key nor the value as the author wrote it.
QString ValueErrorText(const QString& key, const QString& value)
{
    // Matched anywhere in the key and tested before the font case, so a key containing both words
    // is told as a colour.
    if (key.contains(QLatin1String("color")))
        return ColourText(value);
    // Parts 2 and 3 of the star-separated value are checked as size and colour. The colour comes
    // first, so when both are bad only the colour is told; when neither is, the general text at
    // the end is used.
    if (key.contains(QLatin1String("font"))) {
        const QString size = StarPart(value, 2);
        const QString colour = StarPart(value, 3);
        if (!colour.isEmpty() && !ColourReads(colour))
            return QStringLiteral("Шрифт «") + value + QStringLiteral("»: ") +
                   ColourText(colour).replace(0, 1, QChar(0x0446)); // a lower-case «ц»
        // StrToInt is the judge here as well. An empty size is never blamed, whatever StrToInt
        // makes of it.
        bool whole = true;
        try {
            StrToInt(size);
        } catch (const TError&) {
            whole = false;
        }
        if (!size.isEmpty() && !whole)
            return QStringLiteral("Шрифт «") + value + QStringLiteral("»: размер «") + size +
                   QStringLiteral("» — не целое число");
    }
    return QStringLiteral("Неверное значение «") + value + QStringLiteral("»");
}

} // namespace

// A registry given by the caller wins over the installed one. With neither, the throw comes from
// the constructor's initialiser list, so no half-made builder is left behind.
static const TSkRegistry& InstalledRegistry(const TSkRegistry* given)
{
    if (given)
        return *given;
    if (const TSkRegistry* installed = TSkRegistry::installed())
        return *installed;
    throw std::logic_error("TSkStract: no registry installed");
}

// keys and dispatcher receive this object while it is still being constructed: their constructors
// may keep the reference, but must not use members that are declared after them.
TSkStractPrivate::TSkStractPrivate(TSkStract* q, TSkForm* form, const TSkRegistry& registry)
    : q(q), form(form), registry(registry), skins(std::make_unique<TSkSkin>(form)),
      polishOnShow(std::make_unique<PolishOnShow>()), keys(*this), dispatcher(*this)
{
}

TSkStractPrivate::~TSkStractPrivate() = default;

TSkStract::TSkStract(TSkForm* form, const QString& structFile, const TSkRegistry* registry)
    : d(std::make_unique<TSkStractPrivate>(this, form, InstalledRegistry(registry)))
{
    // Both handlers capture this, which is why the destructor takes them off the form again.
    // Nothing is read here; the file name only waits for LoadStructure.
    form->setOnMaximize([this] { FormMaximize(); });
    form->setOnAction([this](RHelpAction& action) { DoAction(action); });
    form->setStructFile(structFile);
}

TSkStract::~TSkStract()
{
    // The reader goes first, so neither SavePosition nor WriteFavorites below can count on the
    // structure file. The position is saved while the controls still exist.
    d->ini.reset();
    d->splash.close();
    // Nothing may escape a destructor; a failed write is the settings' own business.
    try {
        if (d->savePos)
            SavePosition();
    } catch (...) {
    }
    // The handlers reach into this object, so they are cleared before the controls go: a resize or
    // an action raised while those are being destroyed then finds no one to call. A null form is
    // passed over.
    if (TSkForm* form = d->form) {
        form->setOnMaximize(nullptr);
        form->setOnAction(nullptr);
        form->setOnFormResize(nullptr);
        form->setOnBeforeResize(nullptr);
    }
    // The controls are destroyed while the skins object still exists, and only then is it
    // released.
    d->objects.destroyAll();
    d->skins.reset();
    // A try of its own, so that a SavePosition that threw does not cost the favourites. The
    // controls are gone by now, so the writing cannot ask them for anything.
    try {
        WriteFavorites();
    } catch (...) {
    }
}

// clang-format off
TSkForm* TSkStract::form() const { return d->form; }
const TSkRegistry& TSkStract::registry() const { return d->registry; }
const TSkStract::ObjectList& TSkStract::objects() const { return d->objects.all(); }
int TSkStract::pageIndex() const { return d->pageIndex; }
// Null without a bar, and also once the bar widget has been deleted, since the splash holds it in
// a QPointer.
QProgressBar* TSkStract::splashBar() const { return d->splash.bar(); }
TSkSkin* TSkStract::skins() const { return d->skins.get(); }
QString TSkStract::helpId() const { return d->helpId; }
void TSkStract::setHelpId(const QString& id) { d->helpId = id; }
bool TSkStract::showErrors() const { return d->showErrors; }
// Governs the dialogs only: a build still gathers its errors for buildErrors() when this is off,
// while an error reported outside a build is then dropped.
void TSkStract::setShowErrors(bool show) { d->showErrors = show; }
void TSkStract::setOnAction(ActionHandler handler) { d->onAction = std::move(handler); }
// With a handler set, makeObject calls it in place of UnknownType, so an unknown type is no longer
// reported from here.
void TSkStract::setOnUnknownObject(UnknownObjectHandler handler) { d->onUnknownObject = std::move(handler); }
bool TSkStract::savePos() const { return d->savePos; }
QString TSkStract::regKey() const { return d->regKey; }
QString TSkStract::skinFile() const { return d->skinFile; }
QString TSkStract::favoriteMenus() const { return d->favoriteMenus; }
QString TSkStract::CurrentSection() const { return d->keys.currentSection(); }
// clang-format on

void TSkStract::LoadStructure()
{
    const QString file = d->form->structFile();
    // While this flag is set, GetControl and GetComponent still return null for a missing control
    // but show no message.
    d->unreadable = !ArchiveFileExists(file);
    if (d->unreadable) {
        // One message for the screen: every look-up of its controls would fail as well.
        d->shownErrors = QStringList{TSkStractPrivate::unreadableText(file)};
        if (d->showErrors)
            platform::dialogs().error(d->shownErrors.constFirst());
        // An empty reader stands in, so later code finds one to ask. build() is not run, so no
        // objects are made and the resize handlers are not set.
        d->ini = std::make_unique<TPakIniFile>();
        return;
    }
    d->ini = std::make_unique<TPakIniFile>(file);
    d->build();
    // Read but empty, or bytes with no section in them (said by the build): no screen comes of
    // it.
    QStringList sections;
    // Decided only after the build: while build() runs the flag is false, so a failed look-up made
    // by the start action is still reported.
    d->ini->ReadSections(sections);
    d->unreadable = sections.isEmpty();
}

QString TSkStract::EmptyStructureText(const QString& file)
{
    return QStringLiteral("Нету данных в ") + file + QStringLiteral(". Это безусловно End...");
}

void TSkStract::LoadStructureText(const QString& text)
{
    // The text has no file name of its own, so messages of this build name the form's
    // structFile().
    d->ini = std::make_unique<TPakIniFile>();
    d->ini->SetText(text);
    d->build();
}

bool TSkStract::structureRead() const
{
    return !d->unreadable;
}

QStringList TSkStract::buildErrors() const
{
    // The whole list, filled even when dialogs are off; the dialog itself is cut at maxListed
    // entries.
    return d->shownErrors;
}

QString TSkStract::UnreadableText(const QString& file)
{
    return TSkStractPrivate::unreadableText(file);
}

QString TSkStractPrivate::unreadableText(const QString& file)
{
    const TDatPack& pack = DatPack();
    const QString archive = pack.ArchiveName.isEmpty()
                                ? QStringLiteral("архив не открыт")
                                : QStringLiteral("архив ") + pack.ArchiveName;
    // An empty folder name means the current directory, so the message always names a real place
    // to look.
    const QString folder = pack.ArchiveFolder.isEmpty() ? QDir::currentPath() : pack.ArchiveFolder;
    return QStringLiteral("Не удалось прочитать файл структуры ") + file +
           QStringLiteral(": его нет ни в архиве (") + archive + QStringLiteral("), ни в папке ") +
           QDir::toNativeSeparators(folder);
}

namespace {
// A stack rather than one pointer, because one build can start inside another and the outer
// builder must be the current one again when the inner ends. The pointers own nothing, and there
// is no lock, so builds belong on one thread.
std::vector<TSkStract*> Building; // innermost last
}

TSkStract* TSkStract::building()
{
    return Building.empty() ? nullptr : Building.back();
}

void TSkStractPrivate::build()
{
    Building.push_back(q);
    // Pops on every way out of build(), the early return and an exception included; otherwise
    // building() would go on naming a builder that has finished or is gone.
    struct Pop
    {
        ~Pop() { Building.pop_back(); }
    } pop;
    errors.clear();
    reported.clear();
    shownErrors.clear();
    sectionOrder.clear();
    ownColors.clear();
    // From here report() gathers instead of opening dialogs. The early return below switches this
    // off by hand, the full run does it in showCollected().
    collecting = true;
    QStringList sections;
    ini->ReadSections(sections);
    if (sections.isEmpty()) {
        collecting = false;
        shownErrors = QStringList{TSkStract::EmptyStructureText(form->structFile())};
        if (showErrors)
            platform::dialogs().message(shownErrors.constFirst());
        return;
    }

    // The passes below share this list and mark what they take as done, so a section is made at
    // most once although several loops walk over it.
    std::vector<Entry> entries;
    entries.reserve(size_t(sections.size()));
    // Capped, as no more objects than the limit are created however many sections the file has.
    objects.reserve(std::min<qsizetype>(sections.size(), sk::limits::maxObjects));
    for (const QString& name : std::as_const(sections)) {
        Entry e;
        e.name = name;
        e.lines.reserve(16); // kept by the read, which clears and appends
        ini->ReadSectionValues(name, e.lines);
        // Master and type are lowered here, while the name keeps its case and is lowered where it
        // is compared: master=Panel1 finds the section [PANEL1].
        e.master = sk::section::Value(e.lines, QLatin1String("master")).toLower();
        e.type = sk::section::Value(e.lines, QLatin1String("type")).toLower();
        // Taken before the push, so it is the section's index from 0, by which showCollected
        // sorts. Names differing only in case share one slot, and the later one keeps it.
        sectionOrder.insert(name.toLower(), int(entries.size()));
        entries.push_back(std::move(e));
    }
    // Key index -1 puts these ahead of messages about the keys of the same section. A line that
    // stands before the first section has no section to sort by and goes to the end.
    for (const TPakIniFile::BadLine& bad : ini->BadLines())
        report(BadLineText(bad), bad.section, QString(), -1, bad.line);

    // Has to come before the objects: it sets formName, which tells top-level sections from nested
    // ones, and adds the page they are put on.
    formPass(entries);
    // Menus first: any object may name one.
    for (Entry& e : entries) {
        if (!e.done && e.type == QLatin1String("pop_menu")) {
            // Set before the attempt, so a menu that fails is not tried again by buildObjects.
            e.done = true;
            guarded([&] { makeObject(form, e.name, e.type, &e.lines); });
        }
    }
    buildObjects(entries);
    // Sizes changed while hidden send no events: the scroll boxes take their children's now.
    for (const auto& w : objects.list(QStringLiteral("scroll_box")))
        if (auto* box = qobject_cast<TSkScrollBox*>(w.data()))
            box->FitContent();

    // Runs when all objects exist, so the command may name any of them, and while errors are still
    // collected, so its failures join the build's single message.
    if (!form->startAction().isEmpty())
        guarded([&] { q->RunAction(form->startAction()); });
    guarded([&] { q->ReadFavorite(); });
    splash.finish();
    if (savePos)
        guarded([&] { q->LoadPosition(); });

    // Set only now, so that on a first build the form's resizes under way do not run FormResize
    // over panels that are still being made.
    form->setOnFormResize([this](int w, int h) { q->FormResize(w, h); });
    form->setOnBeforeResize([this] { q->ApplyPercentSizes(); });
    watchListBoxes();
    // This may report, so it has to stand before showCollected(), which ends the collecting.
    checkOwnColors();
    showCollected();
}

void TSkStractPrivate::noteOwnColors(QWidget* control, const QString& section, const QString& key,
                                     const QString& value, int keyIndex)
{
    // The text colours: what "font" keys give and sheets' "color:" paints over.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // An invalid colour means the control has none of its own in this role, so there is
        // nothing a skin could hide.
        const QColor colour = TSkSkin::OwnColor(control, role);
        if (!colour.isValid())
            continue;
        auto same = [&](const OwnColor& own) { return own.control == control && own.role == role; };
        // One note per control and role. A key that changes the colour takes the note over; a key
        // that leaves it as it was does not, so the message later names the key that really set
        // the colour.
        auto it = std::find_if(ownColors.begin(), ownColors.end(), same);
        if (it == ownColors.end())
            ownColors.push_back({control, int(role), colour, section, key, value, keyIndex});
        else if (it->colour != colour)
            *it = {control, int(role), colour, section, key, value, keyIndex};
    }
}

void TSkStractPrivate::checkOwnColors()
{
    // A sheet's "color:" is what the text is drawn in, whichever came first; the control is
    // polished now rather than when the screen is first shown.
    std::vector<OwnColor> noted;
    // The notes are moved out first, so the member is empty again and the loop runs over a list
    // nobody else changes.
    noted.swap(ownColors);
    // Up to three roles of a control may clash with its sheet, but one message for it is enough.
    QSet<QWidget*> told;
    for (const OwnColor& own : noted) {
        QWidget* control = own.control;
        const auto role = QPalette::ColorRole(own.role);
        // Passed over: a control that is gone, one already told, and one whose colour has changed
        // since the note, because the noted key is then no longer the cause.
        if (!control || told.contains(control) || TSkSkin::OwnColor(control, role) != own.colour)
            continue;
        const QString sheet = TSkSkin::SheetOf(control);
        if (sheet.isEmpty())
            continue;
        const QColor shown = TSkSkin::SheetColor(control, role);
        // Invalid means the sheet sets no text colour, and an equal colour hides nothing. A font
        // key giving #FF0000 under a sheet with #000000 is reported.
        if (!shown.isValid() || shown == own.colour)
            continue;
        told.insert(control);
        const QString skin = skins->NameOfSheet(sheet);
        report(QStringLiteral("Цвет шрифта ") + own.colour.name().toUpper() +
                   QStringLiteral(" из «") + own.value + QStringLiteral("» не виден: скин ") +
                   (skin.isEmpty() ? QStringLiteral("формы") : skin) +
                   QStringLiteral(" задаёт этому объекту свой цвет текста ") +
                   shown.name().toUpper() +
                   QStringLiteral(", и цвет скина главнее. Уберите цвет из ключа или возьмите "
                                  "тему скина без «color:»"),
               own.section, own.key, own.keyIndex);
    }
}

void TSkStractPrivate::report(const QString& text, const QString& section, const QString& key,
                              int keyIndex, int lineNumber)
{
    // Outside a build the message is shown at once and names only the file; section, key and line
    // are left out.
    if (!collecting) {
        if (showErrors)
            platform::dialogs().error(form->structFile() + QStringLiteral("\r\n") + text);
        return;
    }
    // Where, on a line of its own, so that the message keeps its words from the line's start.
    QString where = QStringLiteral("файл ") + form->structFile();
    if (!section.isEmpty())
        where += QStringLiteral(", раздел [") + section + QLatin1Char(']');
    if (!key.isEmpty())
        where += QStringLiteral(", ключ ") + key;
    if (lineNumber > 0)
        where += QStringLiteral(", строка %1").arg(lineNumber);
    // The place is part of the text compared below, so the same complaint in two sections stays
    // two messages and only an exact repeat is dropped.
    QString line = where + QStringLiteral(":\r\n") + text;
    // The form's size keys are applied twice (as common keys and as the form's own).
    if (!reported.contains(line)) {
        reported.insert(line);
        // A section that is not in the file, or an empty name, gets -1, which showCollected sorts
        // last.
        errors.push_back({sectionOrder.value(section.toLower(), -1), keyIndex, std::move(line)});
    }
}

void TSkStractPrivate::showCollected()
{
    // Switched off even when there is nothing to show, so later reports open their own dialog.
    collecting = false;
    if (errors.empty())
        return;
    // In file order: keys are applied in an order of their own, and leftovers come last.
    std::stable_sort(errors.begin(), errors.end(), [](const BuildError& a, const BuildError& b) {
        // INT_MAX sends messages without a section to the end: sections 2, -1 and 0 come out as 0,
        // 2, -1. Within a section the key index decides, and the stable sort keeps equal ones in
        // the order they were reported.
        const int as = a.section < 0 ? INT_MAX : a.section;
        const int bs = b.section < 0 ? INT_MAX : b.section;
        return as != bs ? as < bs : a.key < b.key;
    });
    for (const BuildError& e : errors)
        shownErrors << e.text;
    errors.clear();
    reported.clear();
    if (!showErrors)
        return;
    const int total = int(shownErrors.size());
    // Only this copy is cut; shownErrors stays complete for buildErrors(). If the limit were 20,
    // 23 errors would give 20 lines and a last one counting 3 more.
    QStringList lines = shownErrors.mid(0, sk::limits::maxListed);
    if (total > sk::limits::maxListed)
        lines << QStringLiteral("… и ещё %1").arg(total - sk::limits::maxListed);
    platform::dialogs().error(QStringLiteral("Ошибки в файле структуры ") + form->structFile() +
                              QStringLiteral(" (%1):\r\n").arg(total) +
                              lines.join(QStringLiteral("\r\n")));
}

void TSkStractPrivate::watchListBoxes()
{
    // The hints of rows too long for their list box; tool tips go to the box's viewport.
    for (const auto& w : objects.all()) {
        auto* list = qobject_cast<QListWidget*>(w.data());
        // The property marks a box already handled, so a later build does not install the filters
        // again.
        if (!list || list->property("_skHint").toBool())
            continue;
        list->setProperty("_skHint", true);
        // Both the box and its viewport are watched, and ShowHint accepts either of them.
        list->installEventFilter(q);
        list->viewport()->installEventFilter(q);
    }
}

void TSkStractPrivate::formPass(std::vector<Entry>& entries)
{
    for (Entry& e : entries) {
        if (e.done || e.type != QLatin1String("form"))
            continue;
        e.done = true;
        const QString color = sk::section::Value(e.lines, QLatin1String("color"));
        // buildObjects treats objects whose master is this name as top-level ones.
        formName = e.name.toLower();
        guarded([&] { makeObject(form, e.name, e.type, &e.lines); });
        if (!color.isEmpty()) {
            // Read here, not by the form's keys: told as they tell a colour.
            try {
                form->setPageColor(ParseColor(color));
            } catch (const TError&) {
                report(ColourText(color), e.name, QStringLiteral("color"), -1);
            }
        }
        // After the form's keys, because the page stack takes its size from the form and follows
        // the form's moving setting.
        addPage();
    }
}

QWidget* TSkStractPrivate::addPage()
{
    QStackedWidget* pages = form->pages();
    // The stack is made once and kept by the form; later calls only add a page to it.
    if (!pages) {
        pages = new QStackedWidget(form);
        pages->setObjectName(QStringLiteral("Pages"));
        pages->setGeometry(form->rect());
        form->setPages(pages);
        if (form->isMoving())
            form->AttachMoving(pages);
    }
    // Made without a parent: addWidget below makes the stack its owner. The name comes from the
    // count before adding, so the first page is "p0".
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("p%1").arg(pages->count()));
    pages->addWidget(page);
    // Sized by hand, so objects placed on a page that has not been shown yet already find a parent
    // with its real size.
    page->resize(pages->size());
    pages->setCurrentWidget(page);
    if (form->isMoving())
        form->AttachMoving(page);
    // The builder remembers its own page, as the form's stack can show another one later;
    // currentPage() and AttachForm() return to it by this index.
    pageIndex = pages->currentIndex();
    return page;
}

QWidget* TSkStractPrivate::currentPage()
{
    // A structure without a form section still gets one page to put its objects on.
    if (!form->pages() || form->pages()->count() == 0)
        addPage();
    return form->pages()->widget(pageIndex);
}

void TSkStractPrivate::buildObjects(std::vector<Entry>& entries)
{
    // Children by master, in file order: each container takes its own in one step, so the
    // whole build is linear in the number of sections.
    QHash<QString, std::vector<int>> byMaster;
    std::vector<int> topLevel;
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& e = entries[size_t(i)];
        if (e.done)
            continue;
        // Both sides are lower case here. Sections made by the earlier passes were skipped above,
        // so only the objects still to be made are sorted into the two lists.
        if (e.master.isEmpty() || e.master == formName)
            topLevel.push_back(i);
        else
            byMaster[e.master].push_back(i);
    }

    // One open container on the way down: where its children go, their indices in entries, and the
    // next one to make.
    struct Frame
    {
        QWidget* container;
        std::vector<int> children;
        size_t next = 0;
    };
    // Takes the list out of the map, so it is handed out once: a second container of the same name
    // gets no children, and masters that name each other cannot make the walk go round.
    auto take = [&](const QString& name) {
        std::vector<int> list;
        auto it = byMaster.find(name.toLower());
        if (it != byMaster.end()) {
            list = std::move(*it);
            byMaster.erase(it);
        }
        return list;
    };

    // Beyond the limits a section is refused, said once for each limit with the first refused.
    bool objectsFull = false;
    bool tooDeep = false;
    int refused = 0;
    // Counts what the object store holds, menus included. The first refusal is reported by name,
    // further ones only add to refused.
    auto roomFor = [&](const Entry& e) {
        if (int(objects.all().size()) < sk::limits::maxObjects)
            return true;
        if (!objectsFull)
            report(QStringLiteral("Слишком много объектов: больше %1 не создаётся, первый "
                                  "не созданный")
                       .arg(sk::limits::maxObjects),
                   e.name, QString(), -1);
        objectsFull = true;
        ++refused;
        return false;
    };

    for (int top : topLevel) {
        Entry& e = entries[size_t(top)];
        if (e.done)
            continue;
        // Marked before the room check, so a refused section is not counted a second time among
        // the leftovers below.
        e.done = true;
        if (!roomFor(e))
            continue;
        QWidget* page = currentPage();
        // A plain widget paints its palette's Window colour only with autoFillBackground on, so
        // both are set.
        if (form->pageColor().isValid()) {
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, form->pageColor());
            page->setPalette(palette);
            page->setAutoFillBackground(true);
        }
        QWidget* container = nullptr;
        guarded([&] { container = makeObject(page, e.name, e.type, &e.lines); });
        // Null for a type that holds no children as well as for a failure; sections naming this
        // one as master then stay in byMaster and end up among the leftovers.
        if (!container)
            continue;
        // Depth first, parent first, with an explicit stack: nesting depth is the file's.
        std::vector<Frame> stack;
        // If A holds B and C, and B holds D, the order made is A, B, D, C: a new container goes on
        // top and is finished before its parent's next child.
        stack.push_back({ChildArea(container), take(e.name), 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next >= frame.children.size()) {
                stack.pop_back();
                continue;
            }
            // next moves on before the child is made, so a child that fails or is refused is not
            // met again.
            Entry& child = entries[size_t(frame.children[frame.next++])];
            if (child.done)
                continue;
            child.done = true;
            // The stack size is the level of the container being filled. With a limit of 3, the
            // top object is level 1, its children are made at size 1 and theirs at size 2; at size
            // 3 the next level is refused.
            if (int(stack.size()) >= sk::limits::maxDepth) {
                // Its children stay in byMaster and are counted with the other leftovers.
                if (!tooDeep)
                    report(QStringLiteral("Слишком глубокая вложенность: больше %1 уровней не "
                                          "создаётся, первый не созданный")
                               .arg(sk::limits::maxDepth),
                           child.name, QString(), -1);
                tooDeep = true;
                ++refused;
                continue;
            }
            if (!roomFor(child))
                continue;
            // Copied out of the frame, because the push below may move the stack's memory and
            // leave the frame reference dangling; do not use frame after it.
            QWidget* parent = frame.container;
            QWidget* made = nullptr;
            guarded([&] { made = makeObject(parent, child.name, child.type, &child.lines); });
            if (made)
                stack.push_back({ChildArea(made), take(child.name), 0});
        }
    }

    // What is left names no created container: a misspelt master, a master that is no
    // container, or masters that only name each other. Below a refused section, the refusal
    // has said it.
    for (Entry& e : entries) {
        if (e.done)
            continue;
        // Once anything was refused, a leftover is only counted, as its container may be missing
        // for that reason.
        if (objectsFull || tooDeep) {
            ++refused;
            continue;
        }
        report(QStringLiteral("LoadStructure. Объект ") + e.name +
                   QStringLiteral(" не создан: не найден контейнер ") + e.master,
               e.name, QString(), -1);
    }
    // A single refusal has already been told by name, so the total is added from two on. Having no
    // section, it sorts to the end of the list.
    if (refused > 1)
        report(QStringLiteral("Не создано объектов: %1").arg(refused), QString(), QString(), -1);
}

// Makes this builder the one the form talks to, after another may have been: its page comes to the
// front and its handlers replace the ones set before.
void TSkStract::AttachForm()
{
    TSkForm* form = d->form;
    if (form->pages() && d->pageIndex < form->pages()->count())
        form->pages()->setCurrentIndex(d->pageIndex);
    form->setOnMaximize([this] { FormMaximize(); });
    form->setOnFormResize([this](int w, int h) { FormResize(w, h); });
    form->setOnAction([this](RHelpAction& action) { DoAction(action); });
    // The form may have changed size or state since this screen was last attached, so panels and
    // the maximise buttons are brought up to date.
    FormResize(form->width(), form->height());
    SetMaxState(form->isMaximized());
}

// Passes no lines, so makeObject reads the section itself. A null result does not mean that
// nothing was made; see the end of makeObject.
QWidget* TSkStract::MakeObject(QWidget* parent, const QString& name, const QString& typeName)
{
    return d->makeObject(parent, name, typeName, nullptr);
}

QWidget* TSkStractPrivate::makeObject(QWidget* parent, const QString& name, const QString& typeName,
                                      const QStringList* lines)
{
    QStringList read;
    // Reads the section at most once and only when it is asked for: lines is then pointed at the
    // local list. Without a reader that list stays empty. build() passes lines it has already
    // read.
    auto sectionLines = [&]() -> const QStringList& {
        if (!lines) {
            if (ini)
                ini->ReadSectionValues(name, read);
            lines = &read;
        }
        return *lines;
    };
    const QString type = typeName.toLower();
    const TObjectType* t = registry.types().find(type);
    if (!t) {
        if (onUnknownObject) {
            onUnknownObject(parent, name, sectionLines(), type);
        } else {
            q->UnknownType(name, type);
        }
        return nullptr;
    }
    // The form exists already, so its section only applies keys to it. Null is returned, as
    // children go to pages and not into the form itself.
    if (t->isForm) {
        keys.applyKeys(form, name, false, type, t, sectionLines());
        return nullptr;
    }
    if (!t->create)
        return nullptr;
    // Sizes of a container that changed while hidden are caught up before it gets children.
    sk::layout::relayout(parent);
    QWidget* control = t->create(*q, parent, name);
    if (!control)
        return nullptr;
    // A name that the type's create function gave is kept.
    if (control->objectName().isEmpty())
        control->setObjectName(name);
    // Stored before the keys are applied, so that look-ups made from then on already find the
    // control.
    objects.add(type, control);
    // Polishing again for a new theme is a large part of building a screen, so a control takes
    // its theme before show() polishes it, unless show() sizes it: that size comes from the
    // unthemed style, and only keys giving both width and height replace it.
    const bool sizedByKeys = t->applyKeys && SizedByKeys(sectionLines());
    // Under a hidden parent a sized control shows with it, polished then with all its keys
    // applied; show() now would only polish it once more than needed.
    const bool showLater =
        !control->isWindow() && sizedByKeys && !control->parentWidget()->isVisible();
    const bool themeFirst = t->themed && sizedByKeys;
    if (themeFirst)
        TSkSkin::SetThemeObject(control, QStringLiteral("default"));
    // Windows are neither managed nor shown here. For the others the early size is clamped: a
    // width of -5 becomes 0, and one above maxCoordinate becomes that limit.
    if (!control->isWindow()) {
        sk::layout::manage(control);
        // The size its keys give it, so that show() does not measure its text (loading its
        // fonts) for a size they replace.
        if (sizedByKeys && !control->testAttribute(Qt::WA_Resized))
            control->resize(
                std::clamp(StrToInt(sk::section::Value(sectionLines(), QLatin1String("width"))), 0,
                           sk::limits::maxCoordinate),
                std::clamp(StrToInt(sk::section::Value(sectionLines(), QLatin1String("height"))), 0,
                           sk::limits::maxCoordinate));
        // Without show() the control still appears together with its parent, as nothing has hidden
        // it explicitly; the filter drops the polish request that comes before that.
        if (showLater)
            control->installEventFilter(polishOnShow.get());
        else
            control->show();
    }
    if (t->themed && !themeFirst)
        TSkSkin::SetThemeObject(control, QStringLiteral("default"));
    // A type is wired once, either here or after its keys, as wireAfterKeys says. afterKeys runs
    // in between, so it finds the keys applied in both cases.
    if (t->wire && !t->wireAfterKeys)
        t->wire(*q, control);
    if (t->applyKeys)
        keys.applyKeys(control, name, false, type, t, sectionLines());
    if (t->afterKeys)
        t->afterKeys(*q, control);
    if (t->wire && t->wireAfterKeys)
        t->wire(*q, control);
    if (t->dragsWindow && form->isMoving())
        form->AttachMoving(control);
    // Null also stands for a control that was made but takes no children, so callers must not read
    // it as a failure; such a control is reached through the object store.
    return t->container ? control : nullptr;
}

void TSkStract::SetProperty(QWidget* control, const QString& name, bool geometryOnly,
                            const QString& type)
{
    d->keys.setProperty(control, name, geometryOnly, type);
}

void TSkStract::ApplyAnchor(QWidget* control, const QString& value)
{
    d->keys.applyAnchor(control, value);
}

void TSkStract::ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst,
                          bool themeOnly)
{
    d->keys.applySkin(control, value, themeObjectFirst, themeOnly);
}

void TSkStract::MakeHotKeys(const QString& section)
{
    d->keys.makeHotKeys(section);
}

void TSkStract::MakeMenu(TSkPopMenu* menu, const QString& section)
{
    d->keys.makeMenu(menu, section);
}

QWidget* TSkStract::FindControl(const QString& name) const
{
    return d->objects.find(name);
}

QWidget* TSkStract::FindComponent(const QString& name, const QString& type) const
{
    return d->objects.find(name, type);
}

QWidget* TSkStract::GetControl(const QString& name)
{
    // A missing control is reported, yet null is still returned, so the caller has to check.
    // FindControl is the silent way to ask.
    QWidget* w = FindControl(name);
    if (!w && !d->unreadable)
        ShowError(QStringLiteral("GetControl. Не найден контрол: ") + name);
    return w;
}

QWidget* TSkStract::GetComponent(const QString& name, const QString& type)
{
    QWidget* w = FindComponent(name, type);
    if (!w && !d->unreadable)
        ShowError(QStringLiteral("GetComponent. Не найден контрол: ") + name);
    return w;
}

// clang-format off
QScrollArea* TSkStract::GetScrollBox(const QString& n) { return Get<TSkScrollBox>(n); }
// These getters only fix the class: Get<T> takes the structure-file type from the class's
// SK_OBJECT_TYPE declaration.
TSkPopMenu* TSkStract::GetPopMenu(const QString& n) { return Get<TSkPopMenu>(n); }
TSkButton* TSkStract::GetButton(const QString& n) { return Get<TSkButton>(n); }
TSkSpeedButton* TSkStract::GetSpeedButton(const QString& n) { return Get<TSkSpeedButton>(n); }
TSkLabel* TSkStract::GetLabel(const QString& n) { return Get<TSkLabel>(n); }
TSkTrackBar* TSkStract::GetTrackBar(const QString& n) { return Get<TSkTrackBar>(n); }
TSkEditBox* TSkStract::GetEditBox(const QString& n) { return Get<TSkEditBox>(n); }
TSkTree* TSkStract::GetTree(const QString& n) { return Get<TSkTree>(n); }
TSkTreeEx* TSkStract::GetTreeEx(const QString& n) { return Get<TSkTreeEx>(n); }
TSkComboBox* TSkStract::GetComboBox(const QString& n) { return Get<TSkComboBox>(n); }
TSkImage* TSkStract::GetImage(const QString& n) { return Get<TSkImage>(n); }
TSkMedia* TSkStract::GetMedia(const QString& n) { return Get<TSkMedia>(n); }
TSkFlash* TSkStract::GetFlash(const QString& n) { return Get<TSkFlash>(n); }
// clang-format on

const TSkStract::ObjectList& TSkStract::List(const QString& type) const
{
    return d->objects.list(type);
}

QWidget* TSkStract::FindComboByAction(const QString& name) const
{
    return d->objects.findComboByAction(name);
}

TSkSpeedButton* TSkStract::FindSpeedButtonByAction(const QString& name,
                                                   const QString& parameters) const
{
    return d->objects.findSpeedButtonByAction(name, parameters);
}

void TSkStract::RunAction(const QString& command)
{
    // Only Command is filled in; the other fields keep their defaults.
    RHelpAction action;
    action.Command = command;
    d->dispatcher.doAction(action);
}

std::function<void(RHelpAction&)> ScreenDispatch(TSkStract& stract)
{
    // The returned function may be kept longer than the builder lives. The QPointer turns null
    // when the builder is destroyed, and a later call then does nothing.
    QPointer<TSkStract> owner(&stract);
    return [owner](RHelpAction& action) {
        if (owner)
            owner->DoAction(action);
    };
}

void TSkStract::DoAction(const RHelpAction& action)
{
    d->dispatcher.doAction(action);
}

void TSkStract::ControlClick(QObject* control)
{
    d->dispatcher.controlClick(control);
}

void TSkStract::ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift)
{
    d->dispatcher.controlKey(control, key, shift);
}

QString TSkStract::CommandParam(const QStringList& params, int index)
{
    return d->dispatcher.commandParam(params, index);
}

QString TSkStract::AskFileName(const QString& filter)
{
    return platform::dialogs().openFileName(QString(), filter, QString());
}

void TSkStract::TakeOverClicks(QWidget* control)
{
    if (!control)
        return;
    // The form drags the window from it no more, and its signals raise no builder action.
    d->form->DetachMoving(control);
    control->removeEventFilter(this);
    // Cuts only the connections from this control to the builder; those to other receivers stay,
    // so the caller's own handlers keep working.
    QObject::disconnect(control, nullptr, this, nullptr);
}

void TSkStract::ShowError(const QString& text)
{
    // The place comes from the key being applied at this moment, so an error raised while a key is
    // read names that section and key.
    d->report(text, d->keys.currentSection(), d->keys.currentKey(), d->keys.currentKeyIndex());
}

void TSkStract::UnknownType(const QString& name, const QString& type)
{
    d->report(QStringLiteral("MakeObject. Объект ") + name +
                  QStringLiteral(" имеет неизвестный тип ") + type,
              name, QStringLiteral("type"), -1);
}

void TSkStract::UnknownKey(const QString& key, const QStringList& known)
{
    d->keys.unknownKey(key, known);
}

void TSkStractPrivate::reportStepError(const TError& error, const QString& key)
{
    // The reader's own messages are not the author's language: a bad value says which.
    QString text = error.message();
    // One Cyrillic letter is enough to take the message as written for the author, and it is kept.
    // A message without any is replaced by ValueErrorText, but only when a key is known, because
    // that text is chosen by the key.
    const bool russian = std::any_of(text.begin(), text.end(),
                                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    if (!key.isEmpty() && !russian)
        text = ValueErrorText(key, keys.currentValue());
    report(text, keys.currentSection(), key, key.isEmpty() ? -1 : keys.currentKeyIndex());
}

void TSkStract::StepSplash()
{
    d->splash.step();
}

void TSkStract::FormResize(int width, int height)
{
    for (const auto& w : List(QStringLiteral("panel")))
        if (auto* panel = qobject_cast<TSkPercentControl*>(w.data()))
            panel->ApplyCenter();
    // These panels also take their size from their parent in percent, whereas the "panel" type
    // above is only centred.
    for (const auto& w : List(QStringLiteral("parent_panel"))) {
        if (auto* panel = qobject_cast<TSkPercentControl*>(w.data())) {
            panel->ApplyCenter();
            panel->ApplyPercent();
        }
    }
    // Sent after the panels are placed, so the command's receiver finds them in their new
    // positions. For 800 by 600 the command is "resize_form*800*600".
    if (d->actionResize)
        RunAction(QStringLiteral("resize_form*%1*%2").arg(width).arg(height));
}

// The reverse of ApplyPercent: the present sizes become the percentages, so the next FormResize
// keeps the proportions the panels have now. build() sets it as the form's before-resize handler.
void TSkStract::ApplyPercentSizes()
{
    for (const auto& w : List(QStringLiteral("parent_panel"))) {
        auto* panel = qobject_cast<TSkPercentControl*>(w.data());
        QWidget* parent = w ? w->parentWidget() : nullptr;
        if (!panel || !parent)
            continue;
        // Zero means the width does not follow the parent, and it stays zero. The bound of 100
        // keeps the whole-number divisor from being 0. A panel 250 wide in a parent of 830 gives
        // 250 / 8 = 31.
        if (panel->WidthPercent != 0 && parent->width() >= 100)
            panel->WidthPercent = w->width() / (parent->width() / 100);
        if (panel->HeightPercent != 0 && parent->height() >= 100)
            panel->HeightPercent = w->height() / (parent->height() / 100);
    }
}

void TSkStract::FormMaximize()
{
    // The buttons are swapped as a pair, so with either list empty nothing is switched.
    if (d->form->maxStateButtons().isEmpty() || d->form->normalStateButtons().isEmpty())
        return;
    // The negation takes the form as still reporting the state it is leaving; AttachForm, with no
    // change under way, passes isMaximized() as it is.
    SetMaxState(!d->form->isMaximized());
}

void TSkStract::SetMaxState(bool maximized)
{
    // Messages are off while the buttons are switched, and the former setting is put back at the
    // end.
    const bool showErrors = d->showErrors;
    d->showErrors = false;
    auto apply = [this](const QString& names, bool visible) {
        // Names are separated by ";" and empty parts are skipped, so "a;;b" gives two. A name that
        // finds no sp_button is passed over.
        for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (QWidget* button = FindComponent(name, QStringLiteral("sp_button")))
                button->setVisible(visible);
    };
    apply(d->form->maxStateButtons(), maximized);
    apply(d->form->normalStateButtons(), !maximized);
    d->showErrors = showErrors;
}

bool TSkStract::ShowHint(QWidget* widget, const QPoint& globalPos)
{
    auto* list = qobject_cast<QListWidget*>(widget);
    // Tool tip events arrive at the viewport, whose parent is the list box, so one step up is
    // tried.
    if (!list) {
        if (widget && widget->parentWidget())
            list = qobject_cast<QListWidget*>(widget->parentWidget());
        if (!list)
            return false;
    }
    const QPoint at = list->viewport()->mapFromGlobal(globalPos);
    const QListWidgetItem* item = list->itemAt(at);
    if (!item)
        return false;
    const QString text = item->text();
    // The text is measured in the application's default font. In a box 200 wide, a text of up to
    // 175 pixels gets no hint and the event goes on to normal handling.
    if (QFontMetrics(QFont()).horizontalAdvance(text) <= list->width() - 25)
        return false;
    // Given to showText as well, so the tip disappears when the mouse leaves this row.
    const QRect row = list->visualItemRect(item);
    const QPoint corner = list->viewport()->mapToGlobal(row.topLeft()) - QPoint(2, 1);
    QToolTip::showText(corner, text, list->viewport(), row);
    return true;
}

bool TSkStract::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event once a hint is up; otherwise the widget handles its tool tip
    // as usual. The static cast below rests on the isWidgetType() test.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShowHint(static_cast<QWidget*>(watched), help->globalPos()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// The methods from here on only pass the call to the builder. The context holds a plain reference
// to it, so it must not be kept longer than the builder lives.
void sk::TypeContext::ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst,
                                bool themeOnly)
{
    m_stract.ApplySkin(control, value, themeObjectFirst, themeOnly);
}
void sk::TypeContext::UnknownKey(const QString& key, const QStringList& known)
{
    m_stract.UnknownKey(key, known);
}
void sk::TypeContext::ControlClick(QObject* control)
{
    m_stract.ControlClick(control);
}
void sk::TypeContext::ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift)
{
    m_stract.ControlKey(control, key, shift);
}
QString sk::TypeContext::AskFileName(const QString& filter)
{
    return m_stract.AskFileName(filter);
}
void sk::TypeContext::MakeHotKeys(const QString& section)
{
    m_stract.MakeHotKeys(section);
}
void sk::TypeContext::MakeMenu(TSkPopMenu* menu, const QString& section)
{
    m_stract.MakeMenu(menu, section);
}
void sk::TypeContext::AddFavorite(const QString& entry)
{
    m_stract.AddFavorite(entry);
}
void sk::TypeContext::DeleteFavorite(const QString& target)
{
    m_stract.DeleteFavorite(target);
}
void sk::TypeContext::setHelpId(const QString& id)
{
    m_stract.setHelpId(id);
}
