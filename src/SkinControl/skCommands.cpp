/*
 * Fills the table from which the dispatcher runs named commands and holds the table's add and
 * find. The handlers for windows, shell, help and popup menus are lambdas built here, while the
 * other groups join through their own Register functions. A handler here keeps no state: it works
 * on the screen it is given and on the action, which it may change for later commands of the same
 * string. Registration must be finished before the table is frozen.
 */
#include "skCommands.h"

#include "Convert.h"
#include "PathUtils.h"
#include "Platform.h"
#include "ValueUtils.h"
#include "skForm.h"
#include "skPopMenu.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <QCoreApplication>
#include <QUrl>
#include <stdexcept>

void RegisterControlCommands(TCommandTable& table); // skControlCommands.cpp

namespace {

void RegisterWindowCommands(TCommandTable& t)
{
    // An empty handler makes nil a known command, so the dispatcher steps over it instead of
    // passing it and the rest of the string to the screen.
    t.add(QStringLiteral("nil"),
          [](TSkStract&, const RCommand&, RHelpAction&, const QString&, const QString&) {});
    t.add(QStringLiteral("form_close"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString&) {
              SuspendImages(s);
              // With a number only this window closes: form_close*2 makes the ShowModal waiting on
              // it return 2. Without one the whole program ends.
              if (p1.isEmpty()) {
                  // The program ends through its event loop, which returns 0.
                  s.form()->close();
                  QCoreApplication::exit(0);
                  return;
              }
              s.form()->CloseModal(StrToInt(p1));
          });
    t.add(QStringLiteral("form_mini"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString&, const QString&) {
              s.form()->ToggleMinimized();
          });
    t.add(QStringLiteral("form_maxi"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString&, const QString&) {
              SuspendImages(s);
              s.form()->ToggleMaximized();
              ResumeImages(s);
          });
    t.add(QStringLiteral("form_show"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString&) {
              if (p1.isEmpty())
                  return;
              // A structure that opens itself, directly or through others, would nest forever.
              for (QWidget* w = s.form(); w; w = w->parentWidget()) {
                  // Climbs through the owners, which works because each dialog opened below gets
                  // the opening form as its parent.
                  auto* open = qobject_cast<TSkForm*>(w);
                  if (open && open->structFile().compare(p1, Qt::CaseInsensitive) == 0) {
                      s.ShowError(QStringLiteral("form_show. Окно ") + p1 +
                                  QStringLiteral(" уже открыто"));
                      return;
                  }
              }
              // Both live on the stack: ShowModal returns once the window has closed, and then the
              // builder is destroyed before the form it was built on. Passing the registry on
              // gives the new screen the same commands.
              TfrmFORM dialog(s.form());
              TSkStract builder(&dialog, p1, &s.registry());
              builder.LoadStructure();
              builder.AttachForm();
              dialog.ShowModal();
          });
    t.add(QStringLiteral("run"),
          [](TSkStract&, const RCommand&, RHelpAction&, const QString& p1, const QString& p2) {
              if (!p1.isEmpty())
                  ShellOpen(ResolvePath(p1, QString()), p2, QStringLiteral("open"));
          });
    t.add(QStringLiteral("help_id"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString&) {
              sk::TypeContext(s).setHelpId(p1);
          });
    t.add(QStringLiteral("help"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString& p2) {
              if (p1.isEmpty())
                  return;
              QUrl url = QUrl::fromLocalFile(ResolvePath(p1, QString()));
              // The topic becomes the URL's fragment: help*manual.htm*intro opens manual.htm with
              // the fragment intro. Without a second parameter the screen's help id takes its
              // place.
              const QString topic = p2.isEmpty() ? s.helpId() : p2;
              if (!topic.isEmpty())
                  url.setFragment(topic);
              platform::shell().openDocument(url.toString());
          });
    t.add(QStringLiteral("test"),
          [](TSkStract&, const RCommand&, RHelpAction&, const QString& p1, const QString& p2) {
              platform::dialogs().message(p1 + QLatin1Char('*') + p2);
          });
    t.add(QStringLiteral("menu_show"), [](TSkStract& s, const RCommand&, RHelpAction& action,
                                          const QString& p1, const QString& p2) {
        // All zeros mean the raiser gave no position, as with a hot key; the second parameter then
        // names the button to open under. The position is written into the shared action, so later
        // commands of the string see it too.
        if (action.Height == 0 && action.X == 0 && action.Y == 0 && !p2.isEmpty()) {
            QWidget* control = s.FindComponent(p2, QStringLiteral("button"));
            if (!control)
                control = s.FindComponent(p2, QStringLiteral("sp_button"));
            if (control)
                FillControlPosition(action, control);
            else
                platform::dialogs().message(QStringLiteral("menu_show. Не найден контрол ") + p2);
        }
        if (TSkPopMenu* menu = s.GetPopMenu(p1)) {
            s.FillHistoryMenu(menu);
            // Opens just below the control: Y 100 and Height 24 give 124.
            menu->popup(QPoint(action.X, action.Y + action.Height));
        }
    });
    // The favourite is the whole parameter text: a target holds "*" itself.
    t.add(QStringLiteral("menu_del_favore"),
          [](TSkStract& s, const RCommand& command, RHelpAction&, const QString&, const QString&) {
              // For menu_del_favore*open*a the first parameter is just open, while ParamText is
              // open*a.
              sk::TypeContext(s).DeleteFavorite(command.ParamText);
          });
    t.add(QStringLiteral("visible"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString& p2) {
              if (QWidget* control = s.GetControl(p1))
                  control->setVisible(ParseBool(p2, true));
          });
    t.add(QStringLiteral("enabled"),
          [](TSkStract& s, const RCommand&, RHelpAction&, const QString& p1, const QString& p2) {
              if (QWidget* control = s.GetControl(p1))
                  control->setEnabled(ParseBool(p2, true));
          });
}

} // namespace

// A name added twice keeps the later handler, so the order of these calls matters if two groups
// share a name.
void RegisterSkinControlCommands(TCommandTable& table)
{
    RegisterWindowCommands(table);
    RegisterControlCommands(table);
    RegisterTreeCommands(table);
    RegisterListCommands(table);
    RegisterPictureCommands(table);
    RegisterMediaCommands(table);
}

void TCommandTable::add(const QString& name, TCommandHandler handler)
{
    if (m_frozen)
        throw std::logic_error("TCommandTable: the table is frozen");
    m_handlers.insert(name.toLower(), std::move(handler));
}

// The pointer leads into the hash itself and is good only while nothing is added, which freezing
// ensures. Null means an unknown command.
const TCommandHandler* TCommandTable::find(const QString& lowerName) const
{
    const auto it = m_handlers.constFind(lowerName);
    return it == m_handlers.constEnd() ? nullptr : &*it;
}
