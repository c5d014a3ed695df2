#pragma once

// The screen builder's private implementation: its state and the build passes. Only the
// builder's own files include it.

#include "Errors.h"
#include "skDispatcher.h"
#include "skKeyApplier.h"
#include "skObjectList.h"
#include "skSplash.h"
#include "skUseStract.h"

#include <memory>
#include <vector>

class TPack;
class TPakIniFile;
class TSkSkin;
struct TObjectType;

class TSkStractPrivate
{
public:
    TSkStractPrivate(TSkStract* q, TSkForm* form, const TSkRegistry& registry);
    ~TSkStractPrivate();

    struct Entry
    {
        QString name;
        QString master; // lower case
        QString type;   // lower case
        QStringList lines;
        bool done = false;
    };

    void build();
    void formPass(std::vector<Entry>& entries);
    void buildObjects(std::vector<Entry>& entries);
    // MakeObject with the section's lines already read (nullptr: read them when needed).
    QWidget* makeObject(QWidget* parent, const QString& name, const QString& type,
                        const QStringList* lines);
    QWidget* addPage();
    QWidget* currentPage();
    void connectForm();
    void watchListBoxes();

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

    TSkStract* const q;
    TSkForm* form;
    const TSkRegistry& registry;
    std::unique_ptr<TPakIniFile> ini;
    std::unique_ptr<TPack> pack; // while an "html_grid" loads its data
    std::unique_ptr<TSkSkin> skins;
    TSkObjectList objects;
    TSkSplash splash;
    TSkKeyApplier keys;
    TSkDispatcher dispatcher;

    TSkStract::ActionHandler onAction;
    TSkStract::UnknownObjectHandler onUnknownObject;
    int pageIndex = 0;
    bool savePos = false;
    bool actionResize = false;
    bool showErrors = true;
    QString helpId;
    QString skinFile;
    QString favoriteMenus;
    QString regKey;
    QString formName; // lower case
};
