/*
 * Applies the keys of one structure-file section to the widget, form or menu that the section
 * describes. setProperty reads the section's lines and looks up the type, and applyKeys does the
 * work: it bounds the numbers, runs the common keys from last to first, then gives the keys in
 * file order to applyFormKey or to the type's handlers. While a key is being applied, the m_
 * members hold its section, type, name, value and index, so that reportKey can tell the author
 * where the trouble is. makeHotKeys and makeMenu read their sections straight from d.ini, which
 * must be set, and leave those members alone.
 */
#include "skKeyApplier.h"

#include "Convert.h"
#include "Errors.h"
#include "PakIniFile.h"
#include "PathUtils.h"
#include "Platform.h"
#include "TextUtils.h"
#include "ValueUtils.h"
#include "skForm.h"
#include "skLayout.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skRegistry.h"
#include "skSectionKeys.h"
#include "skSkin.h"
#include "skUseStract_p.h"

#include <QApplication>
#include <QHash>
#include <QToolTip>
#include <algorithm>

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so this function stands outside the
// anonymous one below.
static void InitCursorResources()
{
    Q_INIT_RESOURCE(skCursors);
}

namespace {

// The toolkit's cursor names and numbers, as structure files give them.
Qt::CursorShape ShapeByNumber(int n)
{
    // Numbers without a case of their own, such as 0 and -5, give the arrow. Some numbers share a
    // shape: -13 and -18 are both the forbidden sign, -17 and -19 both the busy cursor.
    switch (n) {
    case -2:
        return Qt::ArrowCursor;
    case -3:
        return Qt::CrossCursor;
    case -4:
        return Qt::IBeamCursor;
    case -6:
        return Qt::SizeBDiagCursor;
    case -7:
        return Qt::SizeVerCursor;
    case -8:
        return Qt::SizeFDiagCursor;
    case -9:
        return Qt::SizeHorCursor;
    case -10:
        return Qt::UpArrowCursor;
    case -11:
        return Qt::WaitCursor;
    case -12:
        return Qt::DragMoveCursor;
    case -13:
        return Qt::ForbiddenCursor;
    case -14:
        return Qt::SplitHCursor;
    case -15:
        return Qt::SplitVCursor;
    case -16:
        return Qt::DragCopyCursor;
    case -17:
        return Qt::BusyCursor;
    case -18:
        return Qt::ForbiddenCursor;
    case -19:
        return Qt::BusyCursor;
    case -20:
        return Qt::WhatsThisCursor;
    case -21:
        return Qt::PointingHandCursor;
    case -22:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Keys the builder reads in every section, whatever the type.
bool IsCommonKey(const QString& key)
{
    // The lookup is case-sensitive, so the key has to come in lower case. A key listed here is not
    // reported by unknownKey, even where a type makes no use of it.
    static const QStringList common = {
        QStringLiteral("type"),    QStringLiteral("master"), QStringLiteral("top"),
        QStringLiteral("left"),    QStringLiteral("width"),  QStringLiteral("height"),
        QStringLiteral("enabled"), QStringLiteral("cursor"), QStringLiteral("visible"),
        QStringLiteral("align"),   QStringLiteral("anchor"),
    };
    return common.contains(key);
}

// Serves only the text of the unknown-key report: what a form accepts is decided by the branches
// of applyFormKey. A key added there belongs here too, or it cannot be suggested for a
// misspelling. Size and position are absent because they are common keys.
const QStringList& FormKeys()
{
    static const QStringList keys = {
        QStringLiteral("caption"),      QStringLiteral("title"),
        QStringLiteral("but_help"),     QStringLiteral("const"),
        QStringLiteral("save_pos"),     QStringLiteral("min_width"),
        QStringLiteral("min_height"),   QStringLiteral("action_resize"),
        QStringLiteral("dialog"),       QStringLiteral("splash"),
        QStringLiteral("action"),       QStringLiteral("reg_dat"),
        QStringLiteral("size"),         QStringLiteral("moving"),
        QStringLiteral("esc_close"),    QStringLiteral("splash_close_auto"),
        QStringLiteral("hint_color"),   QStringLiteral("hint_font_color"),
        QStringLiteral("message_font"), QStringLiteral("help_id"),
        QStringLiteral("effect"),       QStringLiteral("but_max"),
        QStringLiteral("hide_caption"), QStringLiteral("ico"),
        QStringLiteral("skin"),         QStringLiteral("color"),
    };
    return keys;
}

// Letters to change, add, drop or swap to turn a into b (a swap of neighbours counts one), so
// that a misspelt key can be told its likely name.
int Distance(const QString& a, const QString& b)
{
    // t[i][j] is the distance between the first i letters of a and the first j letters of b, so
    // the answer ends up in the last corner.
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> t(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    // Turning i letters into an empty string takes i deletions; the first row is the same for
    // insertions.
    for (qsizetype i = 0; i <= n; ++i)
        t[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        t[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int best = std::min({t[size_t(i - 1)][size_t(j)] + 1, t[size_t(i)][size_t(j - 1)] + 1,
                                 t[size_t(i - 1)][size_t(j - 1)] + cost});
            // The swap looks two letters back, hence the check on i and j. For "heigth" and
            // "height" the last cell takes t[4][4] + 1 = 1, where two replacements would have cost
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, t[size_t(i - 2)][size_t(j - 2)] + 1);
            t[size_t(i)][size_t(j)] = best;
        }
    }
    return t[size_t(n)][size_t(m)];
}

// What the author is told of a key nobody reads: its likely name, or the keys there are.
QString UnknownKeyText(const QString& key, const QString& type, const QStringList& known)
{
    QString text = QStringLiteral("Неизвестный ключ «") + key +
                   QStringLiteral("» у объекта типа ") + type + QStringLiteral(": он не действует");
    QString likely;
    // The bound is strict: a key shorter than five letters may be one step off, a longer one two.
    // So "icon" is answered with "ico", while a short key two steps away from everything gets the
    // whole list instead. Among equally near names the first in the list wins.
    int best = key.size() < 5 ? 2 : 3;
    for (const QString& name : known) {
        const int distance = Distance(key, name);
        if (distance < best) {
            best = distance;
            likely = name;
        }
    }
    if (!likely.isEmpty())
        return text + QStringLiteral(". Может быть, ") + likely + QLatin1Char('?');
    if (known.isEmpty())
        return text;
    return text + QStringLiteral(". Ключи этого типа, кроме общих: ") +
           known.join(QStringLiteral(", "));
}

// Gives the number for a cursor name in any letter case. Text that is not in the table goes to
// StrToInt, so plain numbers such as "140" work as well, and a TError from there reaches the
// caller.
int NumberByName(const QString& name)
{
    static const QHash<QString, int> names = {
        {QStringLiteral("crdefault"), 0},     {QStringLiteral("crarrow"), -2},
        {QStringLiteral("crcross"), -3},      {QStringLiteral("cribeam"), -4},
        {QStringLiteral("crsizenesw"), -6},   {QStringLiteral("crsizens"), -7},
        {QStringLiteral("crsizenwse"), -8},   {QStringLiteral("crsizewe"), -9},
        {QStringLiteral("cruparrow"), -10},   {QStringLiteral("crhourglass"), -11},
        {QStringLiteral("crdrag"), -12},      {QStringLiteral("crnodrop"), -13},
        {QStringLiteral("crhsplit"), -14},    {QStringLiteral("crvsplit"), -15},
        {QStringLiteral("crmultidrag"), -16}, {QStringLiteral("crsqlwait"), -17},
        {QStringLiteral("crno"), -18},        {QStringLiteral("crappstart"), -19},
        {QStringLiteral("crhelp"), -20},      {QStringLiteral("crhandpoint"), -21},
        {QStringLiteral("crsizeall"), -22},   {QStringLiteral("crsize"), -22},
    };
    const auto it = names.constFind(name.trimmed().toLower());
    return it == names.constEnd() ? StrToInt(name) : *it;
}

} // namespace

QCursor TSkStract::CursorByName(const QString& text, bool* ok)
{
    // With ok given, text that cannot be read sets it to false and returns a default cursor.
    // Without it the TError goes on to the caller, which is how the "cursor" key uses this
    // function.
    if (ok)
        *ok = true;
    int n = 0;
    try {
        n = NumberByName(text);
    } catch (const TError&) {
        if (!ok)
            throw;
        *ok = false;
        return {};
    }
    static const char* const own[] = {"ZOOM", "ZOOM_IN", "ZOOM_OUT", "HAND_OPENED", "HAND_CLOSED"};
    // The numbers index the names above: 143 gives own[3], "HAND_OPENED". The range test keeps the
    // index within the five entries, so a new picture needs both the name and the upper bound
    // changed.
    if (n >= 140 && n <= 144) {
        // The initialiser of a function's static runs once, so the resources are registered on the
        // first request for one of these cursors and before the pixmap is loaded from them.
        static const bool loaded = (InitCursorResources(), true);
        Q_UNUSED(loaded);
        const QPixmap picture(QStringLiteral(":/cursors/") + QLatin1String(own[n - 140]));
        // The hot spot is at 16,16 for the two hands and at 12,12 for the three zoom pictures.
        const bool hand = n >= 143;
        return QCursor(picture, hand ? 16 : 12, hand ? 16 : 12);
    }
    return QCursor(ShapeByNumber(n));
}

// The type lookup may find nothing; applyKeys then still applies the common keys and reports the
// type. Without an ini the list of lines stays empty, and applyKeys stops after the splash step.
void TSkKeyApplier::setProperty(QWidget* control, const QString& name, bool geometryOnly,
                                const QString& type)
{
    QStringList lines;
    if (d.ini)
        d.ini->ReadSectionValues(name, lines);
    applyKeys(control, name, geometryOnly, type, d.registry.types().find(type), lines);
}

void TSkKeyApplier::applyKeys(QWidget* control, const QString& name, bool geometryOnly,
                              const QString& type, const TObjectType* t, const QStringList& lines)
{
    // Stands before the early return so that a section without lines moves the splash on too.
    d.splash.step();
    if (!d.ini || !control || lines.isEmpty())
        return;
    // The members describing the current key are saved here and put back by restore() on both ways
    // out. A call made while another section's key is being applied thus leaves the outer
    // section's reports pointing at the right place.
    const QString previous = m_section;
    const QString previousType = m_type;
    m_section = name;
    m_type = type;
    // A copy that can be changed, because the clamping below rewrites values in place and both
    // passes over the keys must see the bounded ones.
    std::vector<sk::section::Key> keys = sk::section::Keys(*d.ini, name, lines);

    // The anchors are built afresh from the section's "anchor" keys and kept when it has none.
    // Only right and bottom anchors move a control, so one that has neither and gets no
    // "anchor" is left alone.
    const TAnchors saved = sk::layout::anchors(control);
    const bool anchored = (saved & (akRight | akBottom)) ||
                          std::any_of(keys.begin(), keys.end(), [](const sk::section::Key& k) {
                              return k.key == QLatin1String("anchor");
                          });
    // applyAnchor adds its bits to those already set, so the old ones have to go first or they
    // would mix with the new. With no anchors the control also stays where it is if the parent is
    // laid out meanwhile.
    if (anchored)
        sk::layout::setAnchors(control, akNone);
    const QString previousKey = m_key;
    const QString previousValue = m_value;
    const int previousIndex = m_keyIndex;
    // Has to be called before a key is handled or reported, since reportKey takes the place in the
    // file from these members.
    auto current = [&](size_t index) {
        m_keyIndex = int(index);
        m_key = keys[index].key;
        m_value = keys[index].value;
    };
    auto restore = [&] {
        m_section = previous;
        m_type = previousType;
        m_key = previousKey;
        m_value = previousValue;
        m_keyIndex = previousIndex;
    };
    // Numbers are bounded here, once, before any handler computes with them; reported when the
    // keys are applied (a geometry-only pass applies them again).
    for (size_t i = 0; i < keys.size(); ++i) {
        if (sk::section::IsTextKey(keys[i].key))
            continue;
        // Copied before ClampNumbers overwrites the value, so that the report can show both the
        // number given and the number taken.
        const QString given = keys[i].value;
        // The clamp stands on the left of the && because it must run in both kinds of pass;
        // geometryOnly silences only the report.
        if (sk::section::ClampNumbers(keys[i].value, sk::limits::maxNumber) && !geometryOnly) {
            current(i);
            reportKey(QStringLiteral("Слишком большое число в «") + given +
                      QStringLiteral("», взято «") + keys[i].value + QStringLiteral("»"));
        }
    }
    // Common keys in reverse file order: "align" before "width" applies the width first.
    for (size_t i = keys.size(); i-- > 0;) {
        current(i);
        d.guarded([&] { applyCommonKey(control, keys[i].key, keys[i].value); }, keys[i].key);
    }
    // A geometry-only pass ends after the common keys: the form's or type's own keys wait for the
    // full pass.
    if (geometryOnly) {
        // The anchors are not given back: without "anchor" the control ends with none.
        if (!anchored)
            sk::layout::setAnchors(control, akNone);
        restore();
        return;
    }

    // The common keys have taken effect by now, so an object of unknown type still has its size
    // and place. The report names the "type" key with index -1, as no line of the loop is current.
    if (!t) {
        m_keyIndex = -1;
        m_key = QStringLiteral("type");
        reportKey(QStringLiteral("SetProperty. Объект ") + name +
                  QStringLiteral(" имеет неизвестный тип ") + type);
    } else {
        // "but_max" adds its lists at every occurrence, each with its own value.
        QStringList butMax;
        // The values are collected from the raw lines in file order, and the loop below takes one
        // from the front for each "but_max" it meets. Two lines with "a*b" and "c*d" are therefore
        // applied as "a*b" first and "c*d" second.
        if (t->isForm) {
            for (const QString& line : std::as_const(lines))
                if (line.section(QLatin1Char('='), 0, 0)
                        .compare(QLatin1String("but_max"), Qt::CaseInsensitive) == 0)
                    butMax << line.section(QLatin1Char('='), 1);
        }
        // This pass goes in file order and includes the common keys again, so that a type may
        // react to them as well; those it does not know are let through by unknownKey.
        for (size_t i = 0; i < keys.size(); ++i) {
            const sk::section::Key& k = keys[i];
            const QString& key = k.key;
            current(i);
            const QString v =
                key == QLatin1String("but_max") && !butMax.isEmpty() ? butMax.takeFirst() : k.value;
            // The counter is compared before and after the handler: if it has moved, this key gave
            // the control a colour of its own, and noteOwnColors is told which key and value did
            // it.
            const quint64 colours = TSkSkin::OwnColorChanges();
            d.guarded(
                [&] {
                    if (t->isForm)
                        applyFormKey(key, v);
                    else {
                        // Types with repeatAnchor are anchored a second time at this point of the
                        // file order, when the type's keys standing before "anchor" have already
                        // been applied.
                        if (key == QLatin1String("anchor") && t->repeatAnchor)
                            applyAnchor(control, v);
                        // The first extra handler that returns true has dealt with the key, and
                        // the type's own applyKey is not called for it. The return leaves only the
                        // lambda, so the loop goes on with the next key.
                        for (const TObjectType::KeyHandler& extra : t->extraKeys)
                            if (extra(*d.q, control, key, v))
                                return;
                        if (t->applyKey)
                            t->applyKey(*d.q, control, key, v);
                    }
                },
                key);
            if (TSkSkin::OwnColorChanges() != colours)
                d.noteOwnColors(control, name, key, v, int(i));
        }
    }
    // The anchors were cleared above, and no usable "anchor" key has set new ones, so the control
    // gets its former ones back.
    if (anchored && sk::layout::anchors(control) == akNone)
        sk::layout::setAnchors(control, saved);
    restore();
}

void TSkKeyApplier::reportKey(const QString& text)
{
    d.report(text, m_section, m_key, m_keyIndex);
}

// Type handlers can pass on whatever they do not recognise: common keys are dropped here because
// applyCommonKey has served them. Outside applyKeys there is no current section, and nothing is
// reported then.
void TSkKeyApplier::unknownKey(const QString& key, const QStringList& known)
{
    // Lines without "=" are told as lines, when the file is read.
    if (key.isEmpty() || m_section.isEmpty() || IsCommonKey(key))
        return;
    reportKey(UnknownKeyText(key, m_type, known));
}

void TSkKeyApplier::checkTheme(QWidget* control, const QString& themeObject, const QString& sheet,
                               const QString& skinName)
{
    // "default" is what the builder gives every themed control: no sheet needs to name it.
    if (sheet.isEmpty() || themeObject.isEmpty() ||
        themeObject.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return;
    // The themes are those the sheet has for this control. The name must match one of them letter
    // for letter, in the same case, unlike "default" above.
    const QStringList themes = TSkSkin::ThemesFor(sheet, control);
    if (themes.contains(themeObject))
        return;
    QString text =
        QStringLiteral("В скине ") + (skinName.isEmpty() ? QStringLiteral("формы") : skinName) +
        QStringLiteral(" нет темы «") + themeObject + QStringLiteral("» для объектов типа ") +
        m_type + QStringLiteral(": объект рисуется без неё");
    // The list is added only when the sheet has some theme for such a control.
    if (!themes.isEmpty())
        text += QStringLiteral(". Темы скина для них: ") + themes.join(QStringLiteral(", "));
    reportKey(text);
}

// For "width=-5" the low bound is 0, so the value is reported as a negative size and 0 is taken;
// "left=-5" stays -5, because positions may be negative. The caller gets a bounded number in every
// case, reported or not.
int TSkKeyApplier::geometry(QWidget* control, const QString& key, const QString& value)
{
    const int n = StrToInt(value);
    const bool size = key == QLatin1String("width") || key == QLatin1String("height");
    // A window has its own upper limit, which here holds for its position as well as its size.
    const int high = control->isWindow() ? sk::limits::maxFormSize : sk::limits::maxCoordinate;
    const int low = size ? 0 : -sk::limits::maxCoordinate;
    if (size && n < 0)
        reportKey(QStringLiteral("Отрицательный размер %1, взят 0").arg(n));
    else if (n < low || n > high)
        reportKey(QStringLiteral("Значение %1 вне допустимого, взято %2")
                      .arg(n)
                      .arg(std::clamp(n, low, high)));
    return std::clamp(n, low, high);
}

// Returns false for a key that is not common; applyKeys does not need the answer, as it offers
// every key to the type afterwards. Position and size are changed one coordinate at a time, with
// the other taken from the control as it stands.
bool TSkKeyApplier::applyCommonKey(QWidget* control, const QString& key, const QString& value)
{
    // Looked up only for the keys that need them: every key of every object comes here.
    auto sized = [control] { return qobject_cast<TSkPercentControl*>(control); };
    auto window = [control] { return control->isWindow(); };
    // A percent size is the control's own to read; a number is bounded here.
    auto percentText = [&] { return value.trimmed().endsWith(QLatin1Char('%')); };
    if (key == QLatin1String("top"))
        control->move(control->x(), geometry(control, key, value));
    else if (key == QLatin1String("left"))
        control->move(geometry(control, key, value), control->y());
    else if (key == QLatin1String("width")) {
        // A percent control takes its size as text in both cases, so a plain number is bounded
        // first and then turned back into text. Calling resize instead would bypass the size text
        // that the control keeps.
        if (TSkPercentControl* percent = sized())
            percent->SetWidthText(percentText() ? value
                                                : QString::number(geometry(control, key, value)));
        else
            control->resize(geometry(control, key, value), control->height());
    } else if (key == QLatin1String("height")) {
        if (TSkPercentControl* percent = sized())
            percent->SetHeightText(percentText() ? value
                                                 : QString::number(geometry(control, key, value)));
        else
            control->resize(control->width(), geometry(control, key, value));
    } else if (key == QLatin1String("enabled"))
        control->setEnabled(ParseBool(value, true));
    else if (key == QLatin1String("cursor"))
        control->setCursor(TSkStract::CursorByName(value));
    else if (key == QLatin1String("visible")) {
        // A window is shown by its screen, never while it is being built.
        const bool visible = ParseBool(value, true);
        // Hiding works for windows too; only showing one is left out.
        if (!visible || !window())
            control->setVisible(visible);
    } else if (key == QLatin1String("align")) {
        // setAlign lays out the parent at once, using the height or width the control has at that
        // moment. That is why a size written after "align" has to be applied before it.
        if (!window())
            sk::layout::setAlign(control, ParseAlign(value));
    } else if (key == QLatin1String("anchor")) {
        if (!window())
            applyAnchor(control, value);
    } else
        return false;
    return true;
}

// Places the control by the anchor text within its parent's contents and records which edges it
// follows from now on. Windows, controls without a parent and empty values are left alone.
void TSkKeyApplier::applyAnchor(QWidget* control, const QString& value)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (value.isEmpty() || !parent || control->isWindow())
        return;
    // The parent may have changed size without its children being placed again. If it grew from
    // 400 to 500 unnoticed, a control placed for 500 and then anchored right would be moved by
    // another 100 at the next layout, so the difference is settled first.
    sk::layout::relayout(parent);
    AnchorPlacement placement;
    // Text that PlaceByAnchor does not accept leaves both geometry and anchors untouched.
    if (!PlaceByAnchor(value, control->geometry(), parent->contentsRect().size(), placement))
        return;
    control->setGeometry(placement.rect);
    // The bits are added, so several "anchor" keys in one section work together; applyKeys clears
    // them once before the first.
    sk::layout::setAnchors(control, sk::layout::anchors(control) | placement.anchors);
    if (auto* sized = qobject_cast<TSkPercentControl*>(control)) {
        if (placement.centerH)
            sized->SetCenterH(true);
        if (placement.centerV)
            sized->SetCenterV(true);
    }
}

// The value has two parts divided by "*". For "a*b" the theme object is a and the file b when
// themeObjectFirst is true, and the other way round when it is false.
void TSkKeyApplier::applySkin(QWidget* control, const QString& value, bool themeObjectFirst,
                              bool themeOnly)
{
    const QString first = StarPart(value, 1);
    const QString second = StarPart(value, 2);
    const QString themeObject = themeObjectFirst ? first : second;
    QString file = themeObjectFirst ? second : first;
    // Without a file the control keeps the sheet it already has, and only the theme object
    // changes; the theme is then checked against that sheet.
    if (themeOnly || file.isEmpty()) {
        TSkSkin::SetThemeObject(control, themeObject);
        const QString sheet = TSkSkin::SheetOf(control);
        checkTheme(control, themeObject, sheet, d.skins->NameOfSheet(sheet));
        return;
    }
    // Kept as the author wrote it for the reports, since the form's file name is replaced by its
    // resolved path below.
    const QString given = file;
    if (control == d.form) {
        file = ResolvePath(file, QString());
        d.skinFile = file;
    }
    // The skin must be added before GetSkin can be asked for its link, and both calls need the
    // same spelling of the file name.
    const bool added = d.skins->AddSkin(file);
    const TSkThemeLink* link = d.skins->GetSkin(file);
    // Said where the file is first named; the objects after it only share the plain look.
    if (added && link && !link->Found)
        reportKey(QStringLiteral("Нет файла скина ") + given +
                  QStringLiteral(": объект рисуется без скина"));
    TSkSkin::Apply(control, link, themeObject);
    // Only the name after the last slash or backslash is reported: "skins/blue.css" gives
    // "blue.css". With neither present both searches return -1, the start becomes 0 and the whole
    // name is used.
    if (link)
        checkTheme(control, themeObject, link->Sheet,
                   given.mid(std::max(given.lastIndexOf(QLatin1Char('/')),
                                      given.lastIndexOf(QLatin1Char('\\'))) +
                             1));
}

// Size, position and "visible" pass through applyCommonKey a second time here, now in file order.
// The remaining common keys fall to the last branch, where unknownKey lets them pass in silence.
void TSkKeyApplier::applyFormKey(const QString& key, const QString& value)
{
    TSkForm* form = d.form;
    auto flag = [&](bool def) { return ParseBool(value, def); };
    if (key == QLatin1String("caption"))
        form->setWindowTitle(value);
    else if (key == QLatin1String("title"))
        QGuiApplication::setApplicationDisplayName(value);
    else if (key == QLatin1String("but_help")) {
        form->SetHelpButton(true);
        form->setHelpAction(value);
    } else if (key == QLatin1String("const")) {
        // Text that ends with a line break splits into one empty piece too many: "a\r\nb\r\n"
        // gives "a", "b" and "". Only that last piece is dropped, so blank lines inside the text
        // keep their place.
        QStringList consts = LoadText(value).split(QStringLiteral("\r\n"));
        if (!consts.isEmpty() && consts.constLast().isEmpty())
            consts.removeLast();
        form->setConsts(consts);
    } else if (key == QLatin1String("save_pos"))
        d.savePos = flag(false);
    else if (key == QLatin1String("min_width"))
        form->setMinimumWidth(StrToInt(value));
    else if (key == QLatin1String("min_height"))
        form->setMinimumHeight(StrToInt(value));
    else if (key == QLatin1String("action_resize"))
        d.actionResize = flag(false);
    else if (key == QLatin1String("dialog"))
        form->SetDialog(flag(false));
    else if (key == QLatin1String("splash"))
        d.splash.make(value);
    else if (key == QLatin1String("top") || key == QLatin1String("left") ||
             key == QLatin1String("width") || key == QLatin1String("height") ||
             key == QLatin1String("visible"))
        applyCommonKey(form, key, value);
    else if (key == QLatin1String("action"))
        form->setStartAction(value);
    else if (key == QLatin1String("reg_dat"))
        d.regKey = value;
    else if (key == QLatin1String("size"))
        form->SetSizeable(flag(true));
    else if (key == QLatin1String("moving"))
        form->setMoving(flag(false));
    else if (key == QLatin1String("esc_close"))
        form->setEscClose(flag(false));
    else if (key == QLatin1String("splash_close_auto"))
        d.splash.setCloseAuto(flag(true));
    else if (key == QLatin1String("hint_color") || key == QLatin1String("hint_font_color")) {
        // The tooltip palette belongs to the whole application, so the colour reaches the hints of
        // other windows too. Starting from the present palette keeps the colour set by the other
        // of the two keys.
        QPalette palette = QToolTip::palette();
        palette.setColor(key == QLatin1String("hint_color") ? QPalette::ToolTipBase
                                                            : QPalette::ToolTipText,
                         ParseColor(value));
        QToolTip::setPalette(palette);
    } else if (key == QLatin1String("message_font")) {
        // ParseFont works on the form's current font and colour in place, and both are then stored
        // back.
        QColor color = form->messageFontColor();
        QFont font = form->messageFont();
        ParseFont(font, value, &color);
        form->setMessageFont(font);
        form->setMessageFontColor(color);
    } else if (key == QLatin1String("help_id"))
        d.helpId = value;
    else if (key == QLatin1String("effect")) {
        // An unknown kind leaves a plain show.
        if (!form->setEffect(value))
            throw TError(QStringLiteral("Неизвестный эффект показа: ") + value);
    } else if (key == QLatin1String("but_max"))
        form->addStateButtons(StarPart(value, 1), StarPart(value, 2));
    else if (key == QLatin1String("hide_caption"))
        form->SetHideCaption(flag(true));
    else if (key == QLatin1String("ico"))
        QApplication::setWindowIcon(QIcon(ResolvePath(value, QString())));
    else if (key == QLatin1String("skin"))
        applySkin(form, value, false, false);
    else if (key != QLatin1String("color")) // the builder reads it for the pages
        unknownKey(key, FormKeys());
}

// The names before "=" do not matter, apart from "type", which describes the section itself. Lines
// without "=" are skipped.
void TSkKeyApplier::makeHotKeys(const QString& section)
{
    QStringList lines;
    d.ini->ReadSectionValues(section, lines);
    for (const QString& line : std::as_const(lines)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 ||
            line.left(eq).trimmed().compare(QLatin1String("type"), Qt::CaseInsensitive) == 0)
            continue;
        // Everything after the first "=" is passed on, so "k1=Ctrl+S*save" adds "Ctrl+S*save", and
        // the command may contain further "=" signs.
        d.form->AddHotKey(line.mid(eq + 1));
    }
}

// Fills the menu in three steps: check the keys, read the settings, then add the items. An empty
// section leaves the menu as it is.
void TSkKeyApplier::makeMenu(TSkPopMenu* menu, const QString& section)
{
    QStringList keys;
    d.ini->ReadSection(section, keys);
    if (keys.isEmpty())
        return;
    // Keeps the order of the keys, so that an index into it is also the key's place for the report
    // below.
    QStringList lower;
    for (const QString& key : std::as_const(keys))
        lower << key.toLower();
    // A menu needs either "glob_action" or both "caption" and "action"; otherwise it is reported
    // and gets no items.
    if (!lower.contains(QLatin1String("glob_action")) &&
        (!lower.contains(QLatin1String("caption")) || !lower.contains(QLatin1String("action")))) {
        d.report(QStringLiteral("Для меню ") + section +
                     QStringLiteral(" надо указать все параметры:\r\nCaption, Action и можно Key"),
                 section, QString(), -1);
        return;
    }
    auto value = [&](const QString& key) { return d.ini->ReadString(section, key, QString()); };
    static const QStringList menuKeys = {
        QStringLiteral("glob_action"),  QStringLiteral("check"),
        QStringLiteral("menu_system"),  QStringLiteral("length"),
        QStringLiteral("favorite"),     QStringLiteral("caption"),
        QStringLiteral("action"),       QStringLiteral("key"),
        QStringLiteral("last_caption"), QStringLiteral("last_action"),
        QStringLiteral("last_key"),     QStringLiteral("history_back"),
        QStringLiteral("history_prev"), QStringLiteral("history_full"),
    };
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QString& key = lower.at(i);
        if (key.isEmpty() || key == QLatin1String("type") || key == QLatin1String("master") ||
            menuKeys.contains(key) || key.startsWith(QLatin1String("history_")))
            continue;
        d.report(UnknownKeyText(key, QStringLiteral("pop_menu"), menuKeys), section, key, int(i));
    }
    // The settings are read in a pass of their own, before any item is added: an item without an
    // action takes GlobAction, which may stand anywhere in the section.
    for (const QString& key : std::as_const(lower)) {
        const QString v = value(key);
        if (key == QLatin1String("glob_action"))
            menu->GlobAction = v;
        else if (key == QLatin1String("check"))
            menu->CheckedIndex = StrToInt(v);
        else if (key == QLatin1String("menu_system"))
            d.form->setActiveSystemMenu(ParseBool(v, false) ? menu : nullptr);
        else if (key == QLatin1String("length"))
            menu->CaptionLength = StrToInt(v);
        else if (key == QLatin1String("favorite")) {
            // The names are joined with semicolons, and the first goes in without one: two such
            // menus give "a;b".
            if (ParseBool(v, false))
                d.favoriteMenus += (d.favoriteMenus.isEmpty() ? QString() : QStringLiteral(";")) +
                                   menu->objectName();
        } else if (key.startsWith(QLatin1String("history_"))) {
            // The flags add up over several history keys, but there is one target: the last such
            // key in the section sets it.
            menu->HistoryTarget = v;
            menu->HistoryBack |= key == QLatin1String("history_back");
            menu->HistoryPrev |= key == QLatin1String("history_prev");
            menu->HistoryFull |= key == QLatin1String("history_full");
        }
    }
    // Cuts the three lists at semicolons in step, and the captions decide how many items there
    // are. With captions "Open;Save" and the single action "open", the second item takes
    // GlobAction; surplus actions and shortcuts are ignored.
    auto addItems = [&](const QString& prefix, int& count) {
        QString captions = value(prefix + QStringLiteral("caption"));
        QString actions = value(prefix + QStringLiteral("action"));
        QString shortcuts = value(prefix + QStringLiteral("key"));
        count = 0;
        const QString semicolon = QStringLiteral(";");
        while (!captions.isEmpty()) {
            QString caption, action, shortcut;
            SplitFirst(captions, semicolon, caption);
            SplitFirst(actions, semicolon, action);
            SplitFirst(shortcuts, semicolon, shortcut);
            if (action.isEmpty())
                action = menu->GlobAction;
            menu->AddItem(caption, action, shortcut);
            // The shortcut goes into the form's hot-key table as well, in the same
            // "shortcut*command" form that makeHotKeys uses, with the action after the fallback.
            if (!shortcut.isEmpty())
                d.form->AddHotKey(shortcut + QLatin1Char('*') + action);
            ++count;
        }
    };
    // The ordinary items go in before the "last_" ones, and each call writes its own number of
    // items into the menu's count.
    addItems(QString(), menu->FixedCount);
    addItems(QStringLiteral("last_"), menu->LastCount);
    // Has to wait until the items exist. An index for which the menu has no item gives null and
    // checks nothing.
    if (TSkItem* item = menu->ItemAt(menu->CheckedIndex)) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}
