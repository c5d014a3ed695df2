#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QByteArray>
#include <QListWidget>
#include <QStringList>

// The lines of a combo or list file, read through the archive and then the disk. Lines end at
// CR LF, CR or LF; a NUL ends the text; a final line break adds no empty line.
QStringList ReadListFile(const QString& fileName);
QStringList ListFileLines(const QByteArray& bytes);

// A list whose rows come from a file of "caption#;#value" lines. A double click raises the
// action with the current row's value appended; a row without a value raises nothing.
class TSkListBox : public QListWidget, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkListBox(QWidget* parent = nullptr);

    // A file without lines keeps the rows there are.
    void LoadFile(const QString& name);
    void LoadLines(const QStringList& lines);
    // Empty for a row without a value and for an index that is no row.
    QString GetValue(int index) const;
    void Clear();
    // One per row, in row order.
    const QStringList& Values() const { return m_values; }

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

private:
    QStringList m_values;
};

SK_OBJECT_TYPE(TSkListBox, "list_box")
