/*
 * Applies the key=value lines of a structure section to a control. SetProperty reads the lines and
 * finds the type, then applyKeys runs two passes: the common keys in reverse file order, then the
 * type's own keys in file order, through applyFormKey for a form and the type's applyKey for the
 * rest. The section being applied is kept in m_section and the previous one put back afterwards.
 * Anchors are cleared before the passes and rebuilt by ApplyAnchor, so the order of the steps
 * matters.
 */
#include "skUseStract.h"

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
#include "skSectionKeys.h"

#include <QApplication>
#include <QHash>
#include <QToolTip>

// Stands outside the namespaces because Q_INIT_RESOURCE declares a global function and cannot be
// used inside one.
static void InitCursorResources()
{
    Q_INIT_RESOURCE(skCursors);
}

namespace {

// The toolkit's cursor names and numbers, as structure files give them.
Qt::CursorShape ShapeByNumber(int n)
{
    // Several numbers share a shape, such as -13 and -18 or -17 and -19. A number without a case,
    // 0 and -5 among them, gives the arrow.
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

int NumberByName(const QString& name)
{
    static const QHash<QString, int> names = {
        {"crdefault", 0},   {"crarrow", -2},      {"crcross", -3},      {"cribeam", -4},
        {"crsizenesw", -6}, {"crsizens", -7},     {"crsizenwse", -8},   {"crsizewe", -9},
        {"cruparrow", -10}, {"crhourglass", -11}, {"crdrag", -12},      {"crnodrop", -13},
        {"crhsplit", -14},  {"crvsplit", -15},    {"crmultidrag", -16}, {"crsqlwait", -17},
        {"crno", -18},      {"crappstart", -19},  {"crhelp", -20},      {"crhandpoint", -21},
        {"crsizeall", -22}, {"crsize", -22},
    };
    // Names match without regard to case or outer spaces: " crSizeAll" gives -22. Other text is
    // read as a number, which is how the program's own cursors from 140 on are reached.
    const auto it = names.constFind(name.trimmed().toLower());
    return it == names.constEnd() ? StrToInt(name) : *it;
}

} // namespace

// The caller chooses how a bad name is told: with ok it gets false and a default cursor, without
// ok the TError passes through.
QCursor TSkStract::CursorByName(const QString& text, bool* ok)
{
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
    // The order follows the numbers from 140: 141 takes own[1], "ZOOM_IN".
    static const char* const own[] = {"ZOOM", "ZOOM_IN", "ZOOM_OUT", "HAND_OPENED", "HAND_CLOSED"};
    if (n >= 140 && n <= 144) {
        // The static makes the registration run once, and before the first picture is looked up
        // under ":/cursors/".
        static const bool loaded = (InitCursorResources(), true);
        Q_UNUSED(loaded);
        const QPixmap picture(QStringLiteral(":/cursors/") + QLatin1String(own[n - 140]));
        // The two hands, 143 and 144, have their hot spot at (16, 16), the three zoom cursors at
        // (12, 12).
        const bool hand = n >= 143;
        return QCursor(picture, hand ? 16 : 12, hand ? 16 : 12);
    }
    return QCursor(ShapeByNumber(n));
}

// Without an Ini the lines stay empty, and applyKeys then does no more than advance the splash.
void TSkStract::SetProperty(QWidget* control, const QString& name, bool geometryOnly,
                            const QString& type)
{
    QStringList lines;
    if (Ini)
        Ini->ReadSectionValues(name, lines);
    applyKeys(control, name, geometryOnly, type, TObjectTypes::global().find(type), lines);
}

void TSkStract::applyKeys(QWidget* control, const QString& name, bool geometryOnly,
                          const QString& type, const TObjectType* t, const QStringList& lines)
{
    // Comes before the checks, so the splash also advances for a section that turns out empty.
    StepSplash();
    if (!Ini || !control || lines.isEmpty())
        return;
    // Restored on the geometry-only return and at the end, so that a call made while another
    // section is being applied leaves that section's name in place.
    const QString previous = m_section;
    m_section = name;
    const std::vector<sksection::Key> keys = sksection::Keys(*Ini, name, lines);

    // The anchors are built afresh from the section's "anchor" keys and kept when it has none.
    // Only right and bottom anchors move a control, so one that has neither and gets no
    // "anchor" is left alone.
    const TAnchors saved = SkLayout::anchors(control);
    const bool anchored = (saved & (akRight | akBottom)) ||
                          std::any_of(keys.begin(), keys.end(), [](const sksection::Key& k) {
                              return k.key == QLatin1String("anchor");
                          });
    // ApplyAnchor adds its flags to those already set; without this reset the old anchors would
    // mix with the new ones.
    if (anchored)
        SkLayout::setAnchors(control, akNone);
    // Common keys in reverse file order: "align" before "width" applies the width first.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        guarded([&] { applyCommonKey(control, k->key, k->value); }, k->key);
    // A geometry-only pass ends after the common keys: the type's keys are not run, and a null
    // type goes unreported.
    if (geometryOnly) {
        // The anchors are not given back: without "anchor" the control ends with none.
        if (!anchored)
            SkLayout::setAnchors(control, akNone);
        m_section = previous;
        return;
    }

    // By now the common keys are applied, so an object of unknown type still has its place and
    // size.
    if (!t) {
        platform::dialogs().message(QStringLiteral("SetProperty. Объект ") + name +
                                    QStringLiteral(" имеет неизвестный тип ") + type);
    } else {
        // "but_max" adds its lists at every occurrence, each with its own value.
        QStringList butMax;
        // Keys() gives a repeated key one value for all its occurrences, so the separate values
        // are taken from the raw lines. For "but_max=a" and then "but_max=b" the list holds "a",
        // "b", and the loop below takes one per occurrence, in the same file order. Only the first
        // "=" splits, so a value may contain more of them.
        if (t->isForm) {
            for (const QString& line : std::as_const(lines))
                if (line.section(QLatin1Char('='), 0, 0)
                        .compare(QLatin1String("but_max"), Qt::CaseInsensitive) == 0)
                    butMax << line.section(QLatin1Char('='), 1);
        }
        for (const sksection::Key& k : keys) {
            const QString& key = k.key;
            const QString v =
                key == QLatin1String("but_max") && !butMax.isEmpty() ? butMax.takeFirst() : k.value;
            guarded(
                [&] {
                    if (t->isForm)
                        applyFormKey(key, v);
                    else {
                        // For types with repeatAnchor the anchor is placed a second time, now from
                        // the geometry left by the type keys that stand above it in the section.
                        if (key == QLatin1String("anchor") && t->repeatAnchor)
                            ApplyAnchor(control, v);
                        if (t->applyKey)
                            t->applyKey(*this, control, key, v);
                    }
                },
                key);
        }
    }
    // The old anchors come back when the passes set none: there was no "anchor" key, or it had no
    // effect, as with an empty value.
    if (anchored && SkLayout::anchors(control) == akNone)
        SkLayout::setAnchors(control, saved);
    m_section = previous;
}

// Returns false for a key that is not common. applyKeys ignores the result, since its second pass
// offers each key to the type anyway.
bool TSkStract::applyCommonKey(QWidget* control, const QString& key, const QString& value)
{
    // Looked up only for the keys that need them: every key of every object comes here.
    auto sized = [control] { return dynamic_cast<TSkPercentControl*>(control); };
    auto window = [control] { return control->isWindow(); };
    if (key == QLatin1String("top"))
        control->move(control->x(), StrToInt(value));
    else if (key == QLatin1String("left"))
        control->move(StrToInt(value), control->y());
    else if (key == QLatin1String("width")) {
        // A percent control gets the text unparsed and works out the size itself; for others the
        // number replaces the width and the height is kept.
        if (TSkPercentControl* percent = sized())
            percent->SetWidthText(value);
        else
            control->resize(StrToInt(value), control->height());
    } else if (key == QLatin1String("height")) {
        if (TSkPercentControl* percent = sized())
            percent->SetHeightText(value);
        else
            control->resize(control->width(), StrToInt(value));
    } else if (key == QLatin1String("enabled"))
        control->setEnabled(ParseBool(value, true));
    else if (key == QLatin1String("cursor"))
        control->setCursor(CursorByName(value));
    else if (key == QLatin1String("visible")) {
        // A window is shown by its screen, never while it is being built.
        const bool visible = ParseBool(value, true);
        // Hiding applies to windows too; only showing one is held back.
        if (!visible || !window())
            control->setVisible(visible);
    } else if (key == QLatin1String("align")) {
        // A window has no place in a parent's layout, so "align" and "anchor" are skipped for it
        // but still count as handled.
        if (!window())
            SkLayout::setAlign(control, ParseAlign(value));
    } else if (key == QLatin1String("anchor")) {
        if (!window())
            ApplyAnchor(control, value);
    } else
        return false;
    return true;
}

// Moves the control to where the anchor text puts it within its parent and records the resulting
// flags. Does nothing for an empty value, a window or a control without a parent.
void TSkStract::ApplyAnchor(QWidget* control, const QString& value)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (value.isEmpty() || !parent || control->isWindow())
        return;
    // Laid out first, because the control's geometry and the parent's contents size are read right
    // after.
    SkLayout::relayout(parent);
    AnchorPlacement placement;
    if (!PlaceByAnchor(value, control->geometry(), parent->contentsRect().size(), placement))
        return;
    control->setGeometry(placement.rect);
    // Added to the present flags, so several "anchor" keys in one section combine: one may bring
    // akRight and the next akBottom.
    SkLayout::setAnchors(control, SkLayout::anchors(control) | placement.anchors);
    // Centring is only switched on here; a later anchor without it does not switch it off.
    if (auto* sized = dynamic_cast<TSkPercentControl*>(control)) {
        if (placement.centerH)
            sized->SetCenterH(true);
        if (placement.centerV)
            sized->SetCenterV(true);
    }
}

void TSkStract::ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst,
                          bool themeOnly)
{
    const QString first = StarPart(value, 1);
    const QString second = StarPart(value, 2);
    // The value has two parts, a skin file and a theme object; themeObjectFirst tells which comes
    // first.
    const QString themeObject = themeObjectFirst ? first : second;
    QString file = themeObjectFirst ? second : first;
    // Without a file only the theme object is set and Skins is not touched.
    if (themeOnly || file.isEmpty()) {
        TSkSkin::SetThemeObject(control, themeObject);
        return;
    }
    // Only the form's own path is resolved here and remembered in SkinFile; other controls pass
    // theirs on as written.
    if (control == Form) {
        file = ResolvePath(file, QString());
        SkinFile = file;
    }
    // Added before it is fetched, under the same name.
    Skins->AddSkin(file);
    TSkSkin::Apply(control, Skins->GetSkin(file), themeObject);
}

// Receives each key of the form's section, including those the common pass has dealt with, so a
// key without a branch here is passed over silently.
void TSkStract::applyFormKey(const QString& key, const QString& value)
{
    auto flag = [&](bool def) { return ParseBool(value, def); };
    if (key == QLatin1String("caption"))
        Form->setWindowTitle(value);
    else if (key == QLatin1String("title"))
        QGuiApplication::setApplicationDisplayName(value);
    else if (key == QLatin1String("but_help")) {
        Form->SetHelpButton(true);
        Form->HelpAction = value;
    } else if (key == QLatin1String("const")) {
        Form->Consts = LoadText(value).split(QStringLiteral("\r\n"));
        // A text ending in a line break splits into one empty piece too many: "a\r\nb\r\n" gives
        // "a", "b" and "". Only that last one is dropped; empty lines inside stay and keep the
        // numbering.
        if (!Form->Consts.isEmpty() && Form->Consts.constLast().isEmpty())
            Form->Consts.removeLast();
    } else if (key == QLatin1String("save_pos"))
        SavePos = flag(false);
    else if (key == QLatin1String("min_width"))
        Form->setMinimumWidth(StrToInt(value));
    else if (key == QLatin1String("min_height"))
        Form->setMinimumHeight(StrToInt(value));
    else if (key == QLatin1String("action_resize"))
        ActionResize = flag(false);
    else if (key == QLatin1String("dialog"))
        Form->SetDialog(flag(false));
    else if (key == QLatin1String("splash"))
        makeSplash(value);
    else if (key == QLatin1String("top") || key == QLatin1String("left") ||
             key == QLatin1String("width") || key == QLatin1String("height") ||
             key == QLatin1String("visible"))
        applyCommonKey(Form, key, value);
    else if (key == QLatin1String("action"))
        Form->StartAction = value;
    else if (key == QLatin1String("reg_dat"))
        RegKey = value;
    else if (key == QLatin1String("size"))
        Form->SetSizeable(flag(true));
    else if (key == QLatin1String("moving"))
        Form->Moving = flag(false);
    else if (key == QLatin1String("esc_close"))
        Form->EscClose = flag(false);
    else if (key == QLatin1String("splash_close_auto"))
        SplashCloseAuto = flag(true);
    else if (key == QLatin1String("hint_color") || key == QLatin1String("hint_font_color")) {
        // The tool-tip palette is shared by the whole application. Changing a copy of the current
        // one keeps the other colour when only one key is given.
        QPalette palette = QToolTip::palette();
        palette.setColor(key == QLatin1String("hint_color") ? QPalette::ToolTipBase
                                                            : QPalette::ToolTipText,
                         ParseColor(value));
        QToolTip::setPalette(palette);
    } else if (key == QLatin1String("message_font")) {
        // Starts from the present colour, so it is kept when ParseFont does not set one.
        QColor color = Form->MessageFontColor;
        ParseFont(Form->MessageFont, value, &color);
        Form->MessageFontColor = color;
    } else if (key == QLatin1String("help_id"))
        HelpId = value;
    else if (key == QLatin1String("effect"))
        Form->Effect = value;
    else if (key == QLatin1String("but_max")) {
        // Each "but_max" appends to both lists: first parts "a" and "b" become "a;b;".
        Form->MaxStateButtons += StarPart(value, 1) + QLatin1Char(';');
        Form->NormalStateButtons += StarPart(value, 2) + QLatin1Char(';');
    } else if (key == QLatin1String("hide_caption"))
        Form->SetHideCaption(flag(true));
    else if (key == QLatin1String("ico"))
        QApplication::setWindowIcon(QIcon(ResolvePath(value, QString())));
    else if (key == QLatin1String("skin"))
        ApplySkin(Form, value, false, false);
}
