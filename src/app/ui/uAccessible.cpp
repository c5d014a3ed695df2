/*
 * Describes the number table, the falling examples and certain labels to the platform's
 * accessibility tools, and decides whether the skin uses high contrast. Two factories wrap a
 * widget in an interface when Qt first asks for one; the table and the field also build child
 * interfaces for parts that have no widget. Those children live in Qt's accessibility cache, and
 * their parents keep the ids and delete them. The screens report changes through TableCursorMoved,
 * TableCellChanged and FieldChanged. Contrast comes from the stored choice, or from the desktop
 * theme when nothing is stored.
 */
#include "uAccessible.h"

#include "Platform.h"
#include "RulesCommon.h"
#include "controls/TSkLabel.h"
#include "skAccessible.h"
#include "skSkin.h"
#include "uGame4.h"
#include "uScreenNames.h"
#include "uTableNum.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcessEnvironment>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

constexpr int Side = 10; // the table is ten by ten

const QString SettingsGroup = QStringLiteral("Software\\Trainer");
const QString ContrastKey = QStringLiteral("contrast");

// Matches part of the name in any letter case, so a variant such as "HighContrastInverse" counts
// too. An empty name, which is what a missing variable or settings file yields, gives false.
bool HighContrastTheme(const QString& name)
{
    return name.contains(QLatin1String("highcontrast"), Qt::CaseInsensitive);
}

// gtk-theme-name in a GTK settings.ini, empty when there is none.
QString GtkThemeIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Both limits bound the work on an odd file: at most 200 reads of at most 1024 bytes. A longer
    // line is taken in pieces, and each piece uses up one of the 200.
    for (int lines = 0; lines < 200 && !file.atEnd(); ++lines) {
        const QString line = QString::fromUtf8(file.readLine(1024)).trimmed();
        // The value is everything after the first "=", so "gtk-theme-name = HighContrast" gives
        // "HighContrast" once the spaces are trimmed.
        if (line.startsWith(QLatin1String("gtk-theme-name")) && line.contains(u'='))
            return line.section(u'=', 1).trimmed();
    }
    return {};
}

// A child without a widget of its own lives while its parent's interface does, known to the
// accessibility cache by its id.
QAccessible::Id Register(QAccessibleInterface* child)
{
    return QAccessible::registerAccessibleInterface(child);
}

// Null for a null widget, and also while the top-level widget has no native window yet.
QWindow* WindowOf(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

// --- the number table --------------------------------------------------------------------------

class TTableNumAccessible;

// One number of the table as an accessibility object. It stores just the table and the number;
// name, place and state are read from the table at each call, so nothing here has to be refreshed
// when the game changes.
class TTableCellAccessible : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface
{
public:
    TTableCellAccessible(TTableNum* table, int number) : m_table(table), m_number(number) {}

    // Turns false once the table is destroyed, because the guarded pointer then becomes null. The
    // methods that read the table make the same test first.
    bool isValid() const override { return m_table; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(m_table); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_table.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_table)
            return {};
        if (t == QAccessible::Name)
            return CellAccessibleName(m_number, m_table->Cells.Get(m_number).Value);
        // CellHint is an optional callback, so it is tested before the call; without one the cell
        // has no description.
        if (t == QAccessible::Description && m_table->CellHint)
            return m_table->CellHint(m_number);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_table)
            return {};
        // Number 37 is in column 6 and row 3, both from 0. With cells 40 wide and 30 high its
        // corner is at 240, 90 inside the table; the result must be in screen coordinates, hence
        // mapToGlobal.
        const QRect local(columnIndex() * m_table->CellWidth, rowIndex() * m_table->CellHeight,
                          m_table->CellWidth, m_table->CellHeight);
        return QRect(m_table->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_table)
            return s;
        // The keyboard focus belongs to the table widget. A cell counts as focused when the table
        // has the focus and its cursor stands on this number.
        s.focusable = m_table->focusPolicy() != Qt::NoFocus;
        s.focused = m_table->hasFocus() && m_table->CurrentCell() == m_number;
        s.disabled = !m_table->isEnabled();
        s.invisible = !m_table->isVisible();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The result travels as void*, so each cast must pick its base class explicitly: the bases
        // lie at different addresses within the object, and a plain "this" would point at the
        // wrong one.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A cell is one of a row of ten, numbers counted from 1 at the top left.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The 1 is taken off before dividing so that a row ends at a multiple of ten: 40 gives column
    // 9 of row 3, while 41 gives column 0 of row 4.
    int columnIndex() const override { return (m_number - 1) % Side; }
    int rowIndex() const override { return (m_number - 1) / Side; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override
    {
        // Qt can call this at any time, so a destroyed or disabled table ignores both actions.
        if (!m_table || !m_table->isEnabled())
            return;
        if (name == pressAction()) {
            // After the call returns, as a mouse click comes: the end of a game shows a message.
            QMetaObject::invokeMethod(
                m_table.data(),
                [table = m_table, n = m_number] {
                    // The lambda holds its own copies of the guarded pointer and the number, so it
                    // does not depend on this cell object still existing when the event loop runs
                    // it.
                    if (table) {
                        table->SetCurrentCell(n);
                        table->ClickCell(n);
                    }
                },
                Qt::QueuedConnection);
        } else if (name == setFocusAction()) {
            // Focus comes first: TableCursorMoved drops a move made while the table has no focus.
            m_table->setFocus(Qt::OtherFocusReason);
            m_table->SetCurrentCell(m_number);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TTableNum> m_table;
    // From 1 to 100; the child index in the table is one less.
    int m_number;
};

// The table as the parent of 100 cells. Cell objects are made on demand and remembered by id,
// where 0 stands for a cell nobody has asked for.
class TTableNumAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TTableNumAccessible(TTableNum* table)
        : QAccessibleWidget(table, QAccessible::Table), m_cells(Side * Side, 0)
    {
    }
    ~TTableNumAccessible() override
    {
        // The ids are owned here: deleting through the cache removes the entry and the cell object
        // together. Cells that were never made have id 0 and are skipped.
        for (const QAccessible::Id id : m_cells) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    TTableNum* tableWidget() const { return static_cast<TTableNum*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget itself wins; the built-in one fills in when that is empty. The
        // field and the bracket tiles follow the same rule.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Числа от 1 до 100");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Side * Side; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= Side * Side)
            return nullptr;
        // A reference, so that the new id is written back into m_cells and later calls return the
        // same object. Index 36 makes the cell for number 37.
        QAccessible::Id& id = m_cells[size_t(index)];
        if (!id)
            id = Register(new TTableCellAccessible(tableWidget(), index + 1));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast is needed because the interface lookups are not const; nothing is modified. A
        // null child, an object that is no table cell, or a cell of another table gives -1.
        auto* any = const_cast<QAccessibleInterface*>(child);
        const auto* cell = any ? any->tableCellInterface() : nullptr;
        if (!cell || any->parent() != this)
            return -1;
        // The inverse of child(): number 37 has row 3 and column 6, which gives index 36.
        return cell->rowIndex() * Side + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = tableWidget()->mapFromGlobal(QPoint(x, y));
        const int w = tableWidget()->CellWidth, h = tableWidget()->CellHeight;
        // Negative coordinates must be refused before dividing, since integer division rounds
        // towards zero and -5 / 40 would land in column 0. The size tests also prevent a division
        // by zero.
        if (at.x() < 0 || at.y() < 0 || w <= 0 || h <= 0 || at.x() >= Side * w ||
            at.y() >= Side * h)
            return nullptr;
        // With cells 40 by 30, the local point 250, 100 is in row 3 and column 6, so index 36,
        // number 37.
        return child(at.y() / h * Side + at.x() / w);
    }
    QAccessibleInterface* focusChild() const override
    {
        // CurrentCell counts from 1 and child() from 0. A cursor outside the table ends as null
        // through the range check in child().
        return tableWidget()->hasFocus() ? child(tableWidget()->CurrentCell() - 1) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The column needs its own check: row 0 with column 10 would otherwise become index 10,
        // the first cell of the next row.
        if (row < 0 || row >= Side || column < 0 || column >= Side)
            return nullptr;
        return child(row * Side + column);
    }
    int columnCount() const override { return Side; }
    int rowCount() const override { return Side; }
    // Cells cannot be selected, so the selection queries answer with zero, empty or false, and the
    // requests to select report failure.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::vector<QAccessible::Id> m_cells; // made when first asked for
};

// --- the game field ----------------------------------------------------------------------------

class TFieldItemAccessible : public QAccessibleInterface
{
public:
    // The name is kept as a copy, so it can still be read after the example's record has left the
    // model.
    TFieldItemAccessible(TGamePole* field, const TData* item, QString name)
        : m_field(field), m_item(item), m_name(std::move(name))
    {
    }

    // Serves as the identity of the example: sync compares this address with the records in the
    // model.
    const TData* item() const { return m_item; }
    // Makes the object invalid, so that rect() no longer reads the record.
    void forget() { m_item = nullptr; }

    bool isValid() const override { return m_field && m_item; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(m_field); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_field.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Read afresh at each call, so the rectangle follows the record as it changes. The
        // record's coordinates are relative to the field.
        const TRect& r = m_item->Rect;
        return QRect(m_field->mapToGlobal(QPoint(r.Left, r.Top)),
                     QSize(r.Right - r.Left, r.Bottom - r.Top));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_field || !m_field->isVisible();
        return s;
    }

private:
    QPointer<TGamePole> m_field;
    const TData* m_item; // the model keeps an example's record at one address until it goes
    QString m_name;
};

class TGamePoleAccessible : public QAccessibleWidget
{
public:
    explicit TGamePoleAccessible(TGamePole* field) : QAccessibleWidget(field, QAccessible::List)
    {
        // Silent, because the field's interface is not registered until this constructor has
        // returned, and a child's parent() looks it up there.
        sync(false);
    }
    ~TGamePoleAccessible() override
    {
        for (const QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    TGamePole* field() const { return static_cast<TGamePole*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Падающие примеры");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(m_items.size()); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount()
                   ? QAccessible::accessibleInterface(m_items[size_t(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares cache ids, so an object that is not among the field's current children gives
        // -1.
        const auto at = std::find(m_items.cbegin(), m_items.cend(),
                                  QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)));
        return at == m_items.cend() ? -1 : int(at - m_items.cbegin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Rectangles may overlap; the first match wins, which is the oldest example. Both the
        // point and rect() are in screen coordinates.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* item = child(i);
            if (item && item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }

    // The children follow the model's examples, oldest first; the ones that came and went are
    // told.
    void sync(bool tell)
    {
        const TListArea& items = field()->Model.Items;
        std::vector<QAccessible::Id> kept;
        for (const QAccessible::Id id : m_items) {
            auto* item = static_cast<TFieldItemAccessible*>(QAccessible::accessibleInterface(id));
            bool present = false;
            // Compared by address and not by text, so two examples with the same text remain two
            // children.
            for (int i = 0; i < items.Count() && !present; ++i)
                present = &items.Get(i) == item->item();
            if (present) {
                kept.push_back(id);
                continue;
            }
            // The event goes out while the child is still registered; once it is deleted, its id
            // leads nowhere.
            if (tell) {
                QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
            }
            item->forget();
            QAccessible::deleteAccessibleInterface(id);
        }
        // Survivors keep their order and newcomers go to the end: with children A, B, C and a
        // model of B, C, D, this leaves B, C and the loop below adds D.
        m_items = std::move(kept);
        for (int i = 0; i < items.Count(); ++i) {
            const TData* data = &items.Get(i);
            const bool known = std::any_of(m_items.cbegin(), m_items.cend(), [&](auto id) {
                return static_cast<TFieldItemAccessible*>(QAccessible::accessibleInterface(id))
                           ->item() == data;
            });
            if (known)
                continue;
            auto* item = new TFieldItemAccessible(field(), data, SchoolSigns(data->Text));
            // Registered and listed before the event, so that a listener who asks for the new
            // child or its index finds it.
            m_items.push_back(Register(item));
            if (tell) {
                QAccessibleEvent made(item, QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&made);
            }
        }
    }

private:
    std::vector<QAccessible::Id> m_items;
};

// --- the screens' labels -----------------------------------------------------------------------

bool IsVerdictLine(const QString& name)
{
    return name == names::exercise::Message || name == names::task4::Hint;
}

// Qt passes the name of the object's class, then of its base classes, and null hands the question
// to the next factory. Since Qt keeps the interface it gets, a label needs its object name before
// it is first asked about, or it stays an ordinary label.
QAccessibleInterface* ExerciseControls(const QString& className, QObject* object)
{
    if (className == u"TTableNum")
        return new TTableNumAccessible(static_cast<TTableNum*>(object));
    if (className == u"TGamePole")
        return new TGamePoleAccessible(static_cast<TGamePole*>(object));
    if (className == u"TSkLabel") {
        auto* label = static_cast<TSkLabel*>(object);
        if (IsVerdictLine(label->objectName()))
            return new TSkLabelAccessible(label, QAccessible::StatusBar);
    }
    return nullptr;
}

// A tile's name comes from its caption, which the screen changes with each turn of a bracket.
class TTileAccessible : public TSkLabelAccessible
{
public:
    explicit TTileAccessible(TSkLabel* label) : TSkLabelAccessible(label, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return TileAccessibleName(label()->FullCaption);
        return TSkLabelAccessible::text(t);
    }
};

// Comes after ExerciseControls in the asking order, for labels that one declined. The focus policy
// is read here once, so it has to be set before the label's interface is first requested.
QAccessibleInterface* BracketTiles(const QString& className, QObject* object)
{
    if (className != u"TSkLabel")
        return nullptr;
    auto* label = static_cast<TSkLabel*>(object);
    // The numbers of exercise 2 are the labels of its row that take the keyboard.
    const bool tile = label->objectName().startsWith(QLatin1String("lb_num")) &&
                      (label->focusPolicy() & Qt::TabFocus);
    return tile ? new TTileAccessible(label) : nullptr;
}

} // namespace

// Repeated calls do nothing. Factories have to be in place before the widgets' interfaces are
// first requested, as Qt does not ask again for one it already holds.
void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The factory installed last is asked first: the screens' own before the skinned controls'.
    sk::accessibility::Install();
    QAccessible::installFactory(BracketTiles);
    QAccessible::installFactory(ExerciseControls);
}

// Number 37 in FoundState reads "37, найдено"; a state other than the three named gives the bare
// number.
QString CellAccessibleName(int number, int state)
{
    const QString n = QString::number(number);
    switch (state) {
    case TTableNum::FoundState:
        return n + QStringLiteral(", найдено");
    case TTableNum::WrongState:
        return n + QStringLiteral(", ошибка");
    case TTableNum::MissedState:
        return n + QStringLiteral(", пропущено");
    default:
        return n;
    }
}

QString TileAccessibleName(const QString& caption)
{
    QString number = caption;
    // Counted before the brackets are removed. The opening bracket is tested first, so a caption
    // holding both kinds is announced as opening.
    const int opening = int(number.count(u'('));
    const int closing = int(number.count(u')'));
    number.remove(u'(').remove(u')');
    // Runs after the removal, since a space beside a bracket would otherwise stay: "( 12" becomes
    // " 12" and then "12".
    number = number.simplified();
    if (opening > 0)
        return number + QStringLiteral(", открывающая скобка");
    if (closing > 0)
        return number + QStringLiteral(", закрывающая скобка");
    return number + QStringLiteral(", без скобки");
}

void NameSignBox(QWidget* box, const QString& left, const QString& right)
{
    // Both texts go into one arg call, which fills the two places in a single pass, so a "%"
    // sequence inside the left text is not taken for a placeholder.
    if (box)
        box->setAccessibleName(
            QStringLiteral("Знак между %1 и %2")
                .arg(SchoolSigns(left).simplified(), SchoolSigns(right).simplified()));
}

void TableCursorMoved(TTableNum* table)
{
    if (!QAccessible::isActive() || !table || !table->hasFocus())
        return;
    QAccessibleEvent event(table, QAccessible::Focus);
    // The event is sent for the table and names the cell by its child index, so the cursor on
    // number 1 is child 0.
    event.setChild(table->CurrentCell() - 1);
    QAccessible::updateAccessibility(&event);
}

void TableCellChanged(TTableNum* table, int number)
{
    // The range check matters for the index below: number 0 would give -1, which in an
    // accessibility event means the table itself and not a cell.
    if (!QAccessible::isActive() || !table || number < 1 || number > Side * Side)
        return;
    QAccessibleEvent event(table, QAccessible::NameChanged);
    event.setChild(number - 1);
    QAccessible::updateAccessibility(&event);
}

void FieldChanged(TGamePole* field)
{
    // The list follows the field even while nobody listens: it is asked for by its count.
    if (!field)
        return;
    // The query creates the interface if there is none yet; its constructor then takes in the
    // current examples silently, and sync(true) finds nothing new to announce. Call this after
    // examples are added or removed, since the children point at the model's records.
    if (auto* list =
            dynamic_cast<TGamePoleAccessible*>(QAccessible::queryAccessibleInterface(field)))
        list->sync(true);
}

bool DesktopHighContrast()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The environment variable is looked at first, and a match there saves reading the files.
    if (HighContrastTheme(env.value(QStringLiteral("GTK_THEME"))))
        return true;
    // An unset or empty variable falls back to .config in the home directory.
    QString config = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    // One match is enough: an ordinary theme in the first file does not stop the second from being
    // read.
    for (const char* gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
        if (HighContrastTheme(GtkThemeIn(config + QLatin1String(gtk))))
            return true;
    }
    return false;
}

bool ChosenContrast()
{
    // The invalid default tells "never chosen" apart from a stored false. A user who switched
    // contrast off keeps it off even under a high contrast desktop theme.
    const QVariant chosen = platform::settings().value(SettingsGroup, ContrastKey, QVariant());
    return chosen.isValid() ? chosen.toBool() : DesktopHighContrast();
}

void UseChosenContrast()
{
    TSkSkin::SetContrast(ChosenContrast());
}

// Stores the choice as well as applying it, so from now on ChosenContrast returns it and no longer
// consults the desktop.
void ChooseContrast(bool on)
{
    platform::settings().setValue(SettingsGroup, ContrastKey, on);
    TSkSkin::SetContrast(on);
}
