#pragma once

#include "skCommand.h"
#include "skTypeName.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QProgressBar;
class QScrollArea;
class TSkButton;
class TSkComboBox;
class TSkEditBox;
class TSkFlash;
class TSkForm;
class TSkImage;
class TSkLabel;
class TSkMedia;
class TSkPopMenu;
class TSkSpeedButton;
class TSkTrackBar;
class TSkTree;
class TSkTreeEx;
class TSkRegistry;
class TSkSkin;
class TSkStractPrivate;
namespace sk {
class TypeContext;
}

// The screen builder: reads a structure file, creates, places and configures one object per
// section, wires them to the dispatcher and keeps them in lists by type. One per screen; it
// owns every object it creates. The work is done by its collaborators (object lists, key
// application, splash, dispatch) behind the private implementation.
class TSkStract : public QObject
{
    Q_OBJECT
public:
    using ObjectList = QList<QPointer<QWidget>>;
    using UnknownObjectHandler = std::function<void(QWidget* parent, const QString& name,
                                                    const QStringList& lines, const QString& type)>;
    using ActionHandler = std::function<void(RHelpAction&)>;

    // Without a registry the installed one (TSkRegistry::install) is used.
    TSkStract(TSkForm* form, const QString& structFile, const TSkRegistry* registry = nullptr);
    ~TSkStract() override;

    TSkForm* form() const;
    const TSkRegistry& registry() const;
    // Creation order; the objects themselves belong to their Qt parents.
    const ObjectList& objects() const;
    int pageIndex() const;
    QProgressBar* splashBar() const;
    TSkSkin* skins() const;
    QString helpId() const;
    bool showErrors() const;
    void setShowErrors(bool show);
    // Commands the dispatcher does not know itself.
    void setOnAction(ActionHandler handler);
    // Sections of a type the registry lacks.
    void setOnUnknownObject(UnknownObjectHandler handler);
    // The menus marked "favorite".
    QString favoriteMenus() const;

    // The structure file is read from the archive or the archive's folder; one that cannot be
    // read, or holds no section, is reported once (UnreadableText, EmptyStructureText) and
    // leaves the screen empty, structureRead() false and its look-ups silent. Errors found while
    // building are shown together in one box at its end.
    void LoadStructure();
    bool structureRead() const;
    // The errors the last build showed (or would have shown), one line each, in file order.
    QStringList buildErrors() const;
    static QString UnreadableText(const QString& file);
    // What is said of a structure file that was read but holds no section (empty, or garbage).
    static QString EmptyStructureText(const QString& file);
    // The same from a structure text in memory (tools, benchmarks, fuzzing); the form's
    // structure file stays the name used in messages.
    void LoadStructureText(const QString& text);
    void AttachForm();
    QWidget* MakeObject(QWidget* parent, const QString& name, const QString& type);
    void SetProperty(QWidget* control, const QString& name, bool geometryOnly, const QString& type);

    // Look-ups by name, ignoring case, in creation order; a miss is reported by ShowError.
    QWidget* GetControl(const QString& name);
    QWidget* GetComponent(const QString& name, const QString& type);
    QWidget* FindControl(const QString& name) const; // silent
    QWidget* FindComponent(const QString& name, const QString& type) const;
    const ObjectList& List(const QString& type) const;

    // The object of T's structure-file type (SK_OBJECT_TYPE) by name; Get reports a miss. T's
    // header must be included where these are used.
    template <class T> T* Get(const QString& name)
    {
        return qobject_cast<T*>(GetComponent(name, TSkTypeName<T>::name()));
    }
    template <class T> T* Find(const QString& name) const
    {
        return qobject_cast<T*>(FindComponent(name, TSkTypeName<T>::name()));
    }

    // The same for the common types; the caller includes the control's header to use it.
    QScrollArea* GetScrollBox(const QString& name);
    TSkPopMenu* GetPopMenu(const QString& name);
    TSkButton* GetButton(const QString& name);
    TSkSpeedButton* GetSpeedButton(const QString& name);
    TSkLabel* GetLabel(const QString& name);
    TSkTrackBar* GetTrackBar(const QString& name);
    TSkEditBox* GetEditBox(const QString& name);
    TSkTree* GetTree(const QString& name);
    TSkTreeEx* GetTreeEx(const QString& name);
    TSkComboBox* GetComboBox(const QString& name);
    TSkImage* GetImage(const QString& name);
    TSkMedia* GetMedia(const QString& name);
    TSkFlash* GetFlash(const QString& name);

    // Takes the builder's press, click and drag handling off one control whose presses the
    // screen handles itself; its action is raised no more.
    void TakeOverClicks(QWidget* control);

    // Commands.
    void RunAction(const QString& command);
    void DoAction(const RHelpAction& action);
    QString CommandParam(const QStringList& params, int index);
    QWidget* FindComboByAction(const QString& name) const;
    TSkSpeedButton* FindSpeedButtonByAction(const QString& name, const QString& parameters) const;

    // Favourites, history menus and the saved window position, kept under the screen's
    // "reg_dat" in the user's settings. An entry is "caption=target".
    QStringList favorites() const;
    void FillHistoryMenu(TSkPopMenu* menu);
    void WriteReg(const QString& name, const QString& value);
    void ReadFavorite();

    // While the screen is built the error is kept for the one box at its end, with the file,
    // section and key it belongs to; afterwards it is shown at once.
    void ShowError(const QString& text);
    // What the builder says of a section whose type nobody makes; for OnUnknownObject handlers
    // that make only some of the types they get.
    void UnknownType(const QString& name, const QString& type);
    // The builder building a screen now (the innermost), for messages raised by its handlers.
    static TSkStract* building();
    void StepSplash();
    void FormResize(int width, int height);
    void SetMaxState(bool maximized);

    // Number of the builder's own cursors (140..144) and the cursor names of "cursor".
    static QCursor CursorByName(const QString& text, bool* ok = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_DISABLE_COPY(TSkStract)
    // For the type tables and commands, through sk::TypeContext.
    void ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst, bool themeOnly);
    void UnknownKey(const QString& key, const QStringList& known = {});
    void ControlClick(QObject* control);
    void ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift);
    QString AskFileName(const QString& filter);
    void MakeHotKeys(const QString& section);
    void MakeMenu(TSkPopMenu* menu, const QString& section);
    void AddFavorite(const QString& entry);
    void DeleteFavorite(const QString& target);
    void setHelpId(const QString& id);

    // Used by the builder alone: no screen, type table or command needs them.
    // Form keys "save_pos", "reg_dat" and "skin" (the resolved file).
    bool savePos() const;
    QString regKey() const;
    QString skinFile() const;
    QString ReadReg(const QString& name);
    void SavePosition();
    void LoadPosition();
    void WriteFavorites();
    void ApplyPercentSizes();
    void FormMaximize();
    // Hint of a list-box row too long for the box; true when it handled the event.
    bool ShowHint(QWidget* widget, const QPoint& globalPos);
    // The common "anchor" key.
    void ApplyAnchor(QWidget* control, const QString& value);
    // The section being applied by SetProperty.
    QString CurrentSection() const;

    std::unique_ptr<TSkStractPrivate> d;
    friend class TSkStractPrivate;
    friend class sk::TypeContext;
};

// What a control raises goes to its screen's dispatcher, while the screen is there.
std::function<void(RHelpAction&)> ScreenDispatch(TSkStract& stract);
