/*
 * Makes the HTML panel usable from a screen's description and commands. An "html" object is
 * created with its actions wired to the screen's dispatcher, then each of its keys goes through
 * one chain of comparisons to the panel or to its viewer. A panel can be tied to a title label or
 * a tree from either side: by its own key, when the other object exists already, or by a key of
 * the label or tree that names the panel. The commands find their panel by name at the moment they
 * run and do nothing when there is none.
 */
#include "HtmlTypes.h"

#include "Convert.h"
#include "HtmlViewer.h"
#include "PictureWindow.h"
#include "PrintViewer.h"
#include "TSkHtml.h"
#include "ValueUtils.h"
#include "controls/TSkLabel.h"
#include "skCommands.h"
#include "skForm.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skTypeContext.h"
#include "skUseStract.h"

namespace {

// Null when the control is not an html panel; ApplyHtmlKey then leaves the key without effect.
TSkHtml* Panel(QWidget* control)
{
    return qobject_cast<TSkHtml*>(control);
}

// Sets one key of a panel. A name the chain does not know goes to UnknownKey together with the
// list of accepted names, so a new key has to be added in both places.
void ApplyHtmlKey(TSkStract& stract, QWidget* control, const QString& key, const QString& value)
{
    TSkHtml* html = Panel(control);
    if (!html)
        return;
    THtmlViewer* viewer = html->Viewer;
    if (key == QLatin1String("action"))
        html->ActionPrefix = value;
    else if (key == QLatin1String("move_cursor"))
        html->SetMoveCursor(ParseBool(value, false));
    else if (key == QLatin1String("load"))
        html->LoadFile(value);
    else if (key == QLatin1String("menu"))
        viewer->setPopupMenu(stract.GetPopMenu(value));
    else if (key == QLatin1String("color"))
        viewer->setDefBackground(ParseColor(value));
    else if (key == QLatin1String("link_tree_ex"))
        html->LinkTreeEx = stract.GetComponent(value, QStringLiteral("tree_ex"));
    else if (key == QLatin1String("link_tree"))
        html->LinkTree = stract.GetComponent(value, QStringLiteral("tree"));
    else if (key == QLatin1String("label_title")) {
        // A page loaded by an earlier key gets its title shown at once.
        html->TitleLabel = stract.GetLabel(value);
        html->HistoryChanged();
    } else if (key == QLatin1String("font_name"))
        viewer->setDefFontName(value);
    else if (key == QLatin1String("font_size"))
        viewer->setDefFontSize(StrToInt(value));
    else if (key == QLatin1String("move"))
        html->MoveForm = ParseBool(value, false) ? stract.form() : nullptr;
    else
        sk::TypeContext(stract).UnknownKey(
            key, QStringLiteral("action move_cursor load menu color link_tree_ex "
                                "link_tree label_title font_name font_size move")
                     .split(QLatin1Char(' ')));
}

// The panel a command names, when it is shown: commands on a hidden panel are ignored.
TSkHtml* VisiblePanel(TSkStract& stract, const QString& name)
{
    // isVisibleTo asks whether the panel would show if its window did, so a panel on a window that
    // is itself hidden still counts as shown, while one inside a hidden parent does not.
    TSkHtml* html = GetHtml(stract, name);
    return html && html->isVisibleTo(html->window()) ? html : nullptr;
}

// Moves through the viewer's history, where entry 0 is the newest page: step 1 goes to an older
// page and -1 to a newer one. With the index at 0, a step of -1 gives -1, which setHistoryIndex
// ignores. The tree is then set to whatever file is current, moved or not.
void StepHistory(TSkStract& stract, const QString& name, int step)
{
    if (TSkHtml* html = VisiblePanel(stract, name)) {
        html->Viewer->setHistoryIndex(html->Viewer->historyIndex() + step);
        html->SyncTree(html->Viewer->currentFile());
    }
}

} // namespace

void RegisterHtmlTypes(TObjectTypes& types)
{
    TObjectType html;
    html.name = QStringLiteral("html");
    // The parent widget owns the panel through Qt's object tree. The object name is set here so
    // that the panel carries the name its screen gave it.
    html.create = [](TSkStract& stract, QWidget* parent, const QString& name) -> QWidget* {
        auto* panel = new TSkHtml(parent);
        panel->setObjectName(name);
        // Links raise their commands through the screen's dispatcher.
        panel->OnAction = ScreenDispatch(stract);
        return panel;
    };
    html.applyKey = ApplyHtmlKey;
    types.add(std::move(html));
    RegisterGridTypes(types);
    RegisterListImgTypes(types);

    // Objects that name a panel built before them.
    types.addKeys(QStringLiteral("label"), [](TSkStract& stract, QWidget* control,
                                              const QString& key, const QString& value) {
        // False says the key was not handled here; true is returned for "html_title" even when no
        // panel has the given name.
        if (key != QLatin1String("html_title"))
            return false;
        if (TSkHtml* html = GetHtml(stract, value)) {
            // The same field that the panel's "label_title" key fills. Calling HistoryChanged
            // afterwards shows the title of a page that was loaded before the label existed.
            html->TitleLabel = qobject_cast<TSkLabel*>(control);
            html->HistoryChanged();
        }
        return true;
    });
    for (const char* tree : {"tree", "tree_ex"}) {
        // Worked out once per tree type and captured by value, because the handler runs long after
        // this loop has ended.
        const bool extended = QLatin1String(tree) == QLatin1String("tree_ex");
        types.addKeys(QString::fromLatin1(tree),
                      [extended](TSkStract& stract, QWidget* control, const QString& key,
                                 const QString& value) {
                          if (key != QLatin1String("link_html"))
                              return false;
                          // Both fields have the same type, so the conditional picks which one
                          // receives the control: "tree_ex" fills LinkTreeEx and "tree" fills
                          // LinkTree.
                          if (TSkHtml* html = GetHtml(stract, value))
                              (extended ? html->LinkTreeEx : html->LinkTree) = control;
                          return true;
                      });
    }
}

void RegisterHtmlCommands(TCommandTable& commands)
{
    RegisterGridCommands(commands);
    RegisterPrintCommands(commands);
    InstallPictureEntries();
    using P = const QString&;
    commands.add(QStringLiteral("html_back"), [](TSkStract& s, const RCommand&, RHelpAction&, P p1,
                                                 P) { StepHistory(s, p1, 1); });
    commands.add(QStringLiteral("html_forward"), [](TSkStract& s, const RCommand&, RHelpAction&,
                                                    P p1, P) { StepHistory(s, p1, -1); });
    commands.add(QStringLiteral("html_copy"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P) {
                     if (TSkHtml* html = VisiblePanel(s, p1))
                         html->Viewer->copy();
                 });
    commands.add(QStringLiteral("html_sel_all"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P) {
                     if (TSkHtml* html = VisiblePanel(s, p1)) {
                         // Focus moves first so that the key presses that follow, such as the copy
                         // shortcut, reach this viewer.
                         html->Viewer->setFocus();
                         html->Viewer->selectAll();
                     }
                 });
    commands.add(QStringLiteral("html_load"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
                     // Unlike the history and copy commands, this one also works on a hidden
                     // panel, so a page can be loaded before it is shown.
                     if (TSkHtml* html = GetHtml(s, p1)) {
                         html->SyncTree(p2);
                         html->LoadFile(p2);
                     }
                 });
    commands.add(QStringLiteral("html_print"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P) {
                     if (TSkHtml* html = GetHtml(s, p1))
                         PrintViewer(*html->Viewer);
                 });
    commands.add(QStringLiteral("html_go_top"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P) {
                     if (TSkHtml* html = GetHtml(s, p1))
                         html->SetPosition(0);
                 });
    commands.add(QStringLiteral("html_go_history"),
                 [](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
                     // The second parameter counts from the newest page, which is 0; an index
                     // outside the history changes nothing.
                     if (TSkHtml* html = GetHtml(s, p1))
                         html->Viewer->setHistoryIndex(StrToInt(p2));
                 });
}
