#pragma once

#include "skAction.h"
#include "skTypeName.h"

#include <QComboBox>
#include <QStringList>

// A drop-down list whose items come from a file of "caption;value" lines. Every change of the
// selection or of the text, one made by the program included, is one changed(); attached to a
// builder it raises the action with the current item's value in place of "insert". Typing into
// the box detaches it: from then on the text is the user's and raises nothing.
class TSkComboBox : public QComboBox, public TSkActionControl
{
    Q_OBJECT
    Q_INTERFACES(TSkActionControl)

public:
    explicit TSkComboBox(QWidget* parent = nullptr);

    // A file without lines keeps the items there are. The items are replaced without a change
    // being raised, and none of them is current afterwards.
    void LoadFile(const QString& name);
    void LoadLines(const QStringList& lines);
    // The same with captions and values given apart, so a caption may hold any character.
    void SetItems(const QStringList& captions, const QStringList& values);
    // The current item's value; empty when no item is current or nothing was ever loaded.
    QString GetValue() const;
    // List only (typed characters dropped) when true, editable when false.
    void SetReadOnly(bool value);
    // Makes an item current without raising the action: the box follows a choice made elsewhere.
    void SetIndexQuietly(int index);
    bool ReadOnly() const { return m_readOnly; }
    // One per item, in item order.
    const QStringList& Values() const { return m_values; }
    // Every value ever loaded, in load order; never cleared.
    const QStringList& ValueLines() const { return m_valueLines; }

    // Raises each change through stract until a key edits the text.
    void Attach(TSkStract& stract);
    void Detach();
    bool attached() const { return bool(m_link); }

    bool MakeClickAction(RHelpAction& action, TSkStract& stract) override;

Q_SIGNALS:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void noteChange();

    bool m_readOnly = false;
    QStringList m_values;
    QStringList m_valueLines;
    // What the last changed() reported: Qt signals one pick as an index and a text change.
    int m_lastIndex = -1;
    QString m_lastText;
    QMetaObject::Connection m_link;
    bool m_raising = false;
};

SK_OBJECT_TYPE(TSkComboBox, "combo_box")
