#pragma once

#include "Errors.h"
#include "skCommand.h"
#include "skSkin.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QProgressBar;
class QScrollArea;
class TPakIniFile;
class TPack;
class TSkForm;
class TSkPopMenu;
class TSkButton;
class TSkSpeedButton;
class TSkPanel;
class TParentPanel;
class TSkLabel;
class TSkSplitter;
class TSkTrackBar;
class TSkProgressBar;
class TSkCheckBox;
class TSkRadioButton;
class TSkEditBox;
class TSkSpinEdit;
struct TObjectType;

// The screen builder: reads a structure file, creates, places and configures one object per
// section, wires them to the dispatcher and keeps them in lists by type. One per screen; it
// owns every object it creates.
class TSkStract : public QObject
{
    Q_OBJECT
public:
    using ObjectList = QList<QPointer<QWidget>>;
    using UnknownObjectHandler = std::function<void(QWidget* parent, const QString& name,
                                                    const QStringList& lines, const QString& type)>;

    TSkStract(TSkForm* form, const QString& structFile);
    ~TSkStract() override;

    std::unique_ptr<TPack> Pack; // while an "html_grid" loads its data
    int PageIndex = 0;
    bool SavePos = false;
    bool SplashCloseAuto = true;
    QPointer<QWidget> SplashForm;
    QPointer<QProgressBar> SplashBar;
    int SplashStep = 1;
    QPixmap SplashBitmap;
    std::unique_ptr<TSkSkin> Skins;
    std::function<void(RHelpAction&)> OnAction;
    UnknownObjectHandler OnUnknownObject;
    std::unique_ptr<TPakIniFile> Ini;
    QString SkinFile;
    TSkForm* Form = nullptr;
    ObjectList Objects; // creation order; the objects themselves belong to their Qt parents
    bool ActionResize = false;
    QString HelpId;
    bool ShowErrors = true;
    QStringList Favorites;
    QString FavoriteMenus;
    QString RegKey;

    void LoadStructure();
    // The same from a structure text in memory (tools, benchmarks, fuzzing); StructFile stays
    // the name used in messages.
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

    QScrollArea* GetScrollBox(const QString& name);
    TSkPopMenu* GetPopMenu(const QString& name);
    TSkButton* GetButton(const QString& name);
    TSkSpeedButton* GetSpeedButton(const QString& name);
    TSkPanel* GetPanel(const QString& name);
    TParentPanel* GetParentPanel(const QString& name);
    TSkLabel* GetLabel(const QString& name);
    TSkSplitter* GetSplitter(const QString& name);
    TSkTrackBar* GetTrackBar(const QString& name);
    TSkProgressBar* GetProgressBar(const QString& name);
    TSkCheckBox* GetCheckBox(const QString& name);
    TSkRadioButton* GetRadioButton(const QString& name);
    TSkEditBox* GetEditBox(const QString& name);
    TSkSpinEdit* GetSpinEdit(const QString& name);

    // Commands.
    void RunAction(const QString& command);
    void DoAction(const RHelpAction& action);
    void ControlClick(QObject* control);
    void ControlKey(QObject* control, int key, Qt::KeyboardModifiers shift);
    QString CommandParam(const QStringList& params, int index);
    QString AskFileName(const QString& filter);
    QWidget* FindComboByAction(const QString& name) const;
    TSkSpeedButton* FindSpeedButtonByAction(const QString& name, const QString& parameters) const;
    void MakeHotKeys(const QString& section);
    void MakeMenu(TSkPopMenu* menu, const QString& section);

    void ShowError(const QString& text);
    void StepSplash();
    void FormResize(int width, int height);
    void ApplyPercentSizes();
    void FormMaximize();
    void SetMaxState(bool maximized);
    // Hint of a list-box row too long for the box; true when it handled the event.
    bool ShowHint(QWidget* widget, const QPoint& globalPos);

    // "skin" of a control: "theme object*skin file" when themeObjectFirst (controls), "skin
    // file*theme object" otherwise (the form); themeOnly ignores the file part.
    void ApplySkin(QWidget* control, const QString& value, bool themeObjectFirst, bool themeOnly);
    // The common "anchor" key.
    void ApplyAnchor(QWidget* control, const QString& value);
    // The section being applied by SetProperty (for messages of the type tables).
    QString CurrentSection() const { return m_section; }

    // Number of the builder's own cursors (140..144) and the cursor names of "cursor".
    static QCursor CursorByName(const QString& text, bool* ok = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    void build();
    void formPass(std::vector<Entry>& entries);
    void buildObjects(std::vector<Entry>& entries);
    // MakeObject and SetProperty with the section's lines already read.
    QWidget* makeObject(QWidget* parent, const QString& name, const QString& type,
                        const QStringList* lines);
    void applyKeys(QWidget* control, const QString& name, bool geometryOnly, const QString& type,
                   const TObjectType* t, const QStringList& lines);
    bool applyCommonKey(QWidget* control, const QString& key, const QString& value);
    void applyFormKey(const QString& key, const QString& value);
    void makeSplash(const QString& value);
    void closeSplash();
    void addToList(const QString& type, QWidget* control);
    QWidget* addPage();
    QWidget* currentPage();
    // A malformed value stops only the step it belongs to; the screen goes on. A template, so
    // that the many small steps of a build cost no allocation.
    template <class Step> void guarded(Step&& step, const QString& key = QString())
    {
        try {
            step();
        } catch (const TError& error) {
            reportStepError(error, key);
        }
    }
    void reportStepError(const TError& error, const QString& key);

    QString m_formName; // lower case
    QString m_section;
    QHash<QString, ObjectList> m_lists; // by type
    struct Named
    {
        QPointer<QWidget> widget;
        QString type;
    };
    QHash<QString, QList<Named>> m_byName; // by lower-case name, creation order
    bool m_destroying = false;
};
