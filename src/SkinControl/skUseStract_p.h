#pragma once

// The screen builder's private implementation: its state and the build passes. Only the
// builder's own files include it.

#include "Errors.h"
#include "skDispatcher.h"
#include "skKeyApplier.h"
#include "skObjectList.h"
#include "skSplash.h"
#include "skUseStract.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class TPack;
class TPakIniFile;
class TSkSkin;
struct TObjectType;

// What one screen may hold: beyond these the toolkit runs out of stack, memory or time.
namespace sk::limits {
inline constexpr int maxObjects = 10000; // the toolkit paints siblings recursively
inline constexpr int maxDepth = 32;      // nesting of containers
inline constexpr int maxFormSize = 8192;
inline constexpr int maxCoordinate = 100000; // sums of a few stay far from overflow
inline constexpr int maxNumber = 1 << 24;    // any number in a value; a colour still fits
inline constexpr int maxListed = 100;        // errors listed in one box
} // namespace sk::limits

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
    // Collected while the screen is built and shown once at its end; shown at once after. A
    // line number (from 1) names a line of the file that is no key.
    void report(const QString& text, const QString& section, const QString& key, int keyIndex,
                int line = 0);
    // A key gave the control a colour of its own; at the end of the build the colours a sheet
    // paints over are told, with the key that gave them.
    void noteOwnColors(QWidget* control, const QString& section, const QString& key,
                       const QString& value, int keyIndex);
    void checkOwnColors();
    void showCollected();
    bool readable() const;
    static QString unreadableText(const QString& file);

    struct BuildError
    {
        int section; // file order of the section, -1 when none
        int key;     // order of the key in its section
        QString text;
    };
    struct OwnColor
    {
        QPointer<QWidget> control;
        int role;
        QColor colour;
        QString section;
        QString key;
        QString value;
        int keyIndex;
    };
    std::vector<OwnColor> ownColors;
    bool collecting = false;
    bool unreadable = false; // reported once; the screen's look-ups stay silent
    std::vector<BuildError> errors;
    QSet<QString> reported;
    QStringList shownErrors;          // of the last build, for tools and tests
    QHash<QString, int> sectionOrder; // lower case

    TSkStract* const q;
    TSkForm* form;
    const TSkRegistry& registry;
    std::unique_ptr<TPakIniFile> ini;
    std::unique_ptr<TPack> pack; // while an "html_grid" loads its data
    std::unique_ptr<TSkSkin> skins;
    // Drops the polish Qt posts for each new control while its screen is hidden: the screen's
    // first show polishes it, with every key applied.
    std::unique_ptr<QObject> polishOnShow;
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
    QString formName;                     // lower case
    std::optional<QStringList> favorites; // newest first; made on first use
};
