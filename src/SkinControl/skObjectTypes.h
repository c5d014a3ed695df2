#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TSkStract;

// One structure-file "type": how the builder makes, wires and configures its objects.
//
// MakeObject does, for a type with create:
//   control = create(stract, parent, name)    // owned by parent, parent and object name set,
//                                             // the before-keys particulars done
//   theme object "default" when themed; sk::layout::manage(control)
//   wire(stract, control) unless wireAfterKeys
//   SetProperty: common keys (reverse order), then for every key in file order (key lower
//                case; "type" and "master" included, ignore them) the handlers added by later
//                subsystems (addKeys) until one takes it, else applyKey(stract, control, key,
//                value); "anchor" first goes through the common handling again when
//                repeatAnchor is set
//   afterKeys(stract, control); wire(...) when wireAfterKeys
//   the control joins its type's list and Objects; it is the result when container is set.
// When create returns nullptr (types that make no object, e.g. "hot_key", "none") nothing else
// happens and the result is none.
//
// Values: parse with ValueUtils.h / Convert.h; a malformed number, colour or font throws TError
// and is reported by the builder. Use the stract's services for the rest:
//   stract.GetControl / GetComponent / typed look-ups (report a missing name themselves),
//   stract.FindControl (silent), stract.ShowError(text), stract.form() (the TSkForm:
//   Moving, FormMouseDown, AttachMoving), stract.GetPopMenu(name) for "menu"; and through
//   sk::TypeContext(stract) (skTypeContext.h): ApplySkin(control, value, themeObjectFirst,
//   themeOnly) for "skin", UnknownKey, ControlClick(control) and ControlKey(control, key,
//   modifiers) to raise actions.
struct TObjectType
{
    QString name; // lower case
    bool container = false;
    bool themed = false;      // gets the theme object "default" before its keys
    bool dragsWindow = false; // drags the window when the form's Moving is set at its keys
    bool repeatAnchor = true; // "anchor" is applied again in the type pass
    bool wireAfterKeys = false;
    bool isForm = false;   // the keys go to the screen's own form
    bool applyKeys = true; // false: no SetProperty (pop-up menus read their own section)
    std::function<QWidget*(TSkStract&, QWidget* parent, const QString& name)> create;
    std::function<void(TSkStract&, QWidget* control)> wire;
    std::function<void(TSkStract&, QWidget* control, const QString& key, const QString& value)>
        applyKey;
    std::function<void(TSkStract&, QWidget* control)> afterKeys;
    // Keys another subsystem adds to this type; each returns true when it took the key.
    using KeyHandler = std::function<bool(TSkStract& stract, QWidget* control, const QString& key,
                                          const QString& value)>;
    std::vector<KeyHandler> extraKeys;
};

// The table of types. It is filled once at start-up by explicit functions in a fixed order
// (RegisterSkinControlTypes first, then the later subsystems') and then frozen: adding to a
// frozen table is a programming error and throws std::logic_error.
class TObjectTypes
{
public:
    void add(TObjectType type); // replaces a type of the same name
    // Keys a later subsystem adds to a registered type ("html_title" of "label"): the handler
    // sees each key before the type's own applyKey and returns true when it took it.
    void addKeys(const QString& typeName, TObjectType::KeyHandler handler);
    const TObjectType* find(const QString& lowerName) const;
    void freeze() { m_frozen = true; }
    bool isFrozen() const { return m_frozen; }

private:
    void checkOpen() const;

    std::vector<TObjectType> m_types;
    QHash<QString, int> m_index;
    bool m_frozen = false;
};

// The builder's own types ("form", "scroll_box", "hot_key", "none", "pop_menu") and the simple
// controls.
void RegisterSkinControlTypes(TObjectTypes& types);

// The simple controls' registrations: "button", "sp_button", "panel", "parent_panel", "label",
// "split", "track_bar", "progress_bar", "check_box", "r_button", "edit_box", "spin_edit".
// Defined in controls/ (declared with the classes in controls/skControls.h). The object
// commands call these public operations of the classes: ShowOrHide() of TSkButton,
// TSkSpeedButton, TSkPanel, TParentPanel and TSkSplitter; TSkSpeedButton::ToggleDown() and
// TSkSpeedButton::SetDown(bool) (presses or releases and copies the result into DownState, hint
// untouched); TSkLabel::SetCaption(const QString&). The classes are Q_OBJECT classes (the typed
// look-ups use qobject_cast) and declare TSkActionControl where they have an Action,
// TSkPercentControl for the two panels, with Q_INTERFACES.
void RegisterSimpleControls(TObjectTypes& types);

// The trees ("tree", "tree_ex"; controls/skTreeTypes.cpp) and the item controls ("combo_box",
// "list_box"; controls/skListTypes.cpp), registered after the simple controls, whose
// "sp_button" gets the keys "but_next_tree" and "but_prev_tree".
void RegisterTreeControls(TObjectTypes& types);
void RegisterListControls(TObjectTypes& types);

// The pictures ("image", "gif", "pic"; controls/skPictureTypes.cpp).
void RegisterPictureControls(TObjectTypes& types);
// The chart "diagram" (controls/skChartTypes.cpp) and the players "media" and "flash"
// (controls/skMediaTypes.cpp).
void RegisterChartControls(TObjectTypes& types);
void RegisterMediaControls(TObjectTypes& types);
