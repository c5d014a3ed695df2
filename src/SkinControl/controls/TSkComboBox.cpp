#include "TSkComboBox.h"

#include "TSkListBox.h"
#include "TextUtils.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

// A key that types a character, as the line edit takes one (Ctrl with a letter types nothing).
bool typesCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
}

// Keys that change the text; moving, tabbing, Enter and the modifiers themselves do not.
bool editsText(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event.matches(edit))
            return true;
    }
    return typesCharacter(event);
}

} // namespace

TSkComboBox::TSkComboBox(QWidget* parent) : QComboBox(parent)
{
    // Not focused by the wheel, which it ignores.
    setFocusPolicy(Qt::StrongFocus);
    SetReadOnly(false);
    connect(this, &QComboBox::currentIndexChanged, this, &TSkComboBox::noteChange);
    connect(this, &QComboBox::editTextChanged, this, &TSkComboBox::noteChange);
}

void TSkComboBox::LoadFile(const QString& name)
{
    LoadLines(ReadListFile(name));
}

void TSkComboBox::LoadLines(const QStringList& lines)
{
    QStringList captions;
    QStringList values;
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char(';'));
        captions << (at < 0 ? line : line.left(at));
        values << (at < 0 ? QString() : line.mid(at + 1));
    }
    SetItems(captions, values);
}

void TSkComboBox::SetItems(const QStringList& captions, const QStringList& values)
{
    if (captions.isEmpty())
        return;
    {
        const QSignalBlocker quiet(this);
        clear();
        m_values.clear();
        for (qsizetype i = 0; i < captions.size(); ++i) {
            if (captions.at(i).isEmpty())
                continue;
            const QString value = values.value(i);
            m_valueLines << value;
            m_values << value;
            addItem(captions.at(i));
        }
        // Qt makes the first item of an empty box current.
        setCurrentIndex(-1);
        if (isEditable())
            clearEditText();
    }
    m_lastIndex = currentIndex();
    m_lastText = currentText();
}

QString TSkComboBox::GetValue() const
{
    const int index = currentIndex();
    if (m_valueLines.isEmpty() || index < 0 || index >= m_values.size())
        return QString();
    return m_values.at(index);
}

void TSkComboBox::SetReadOnly(bool value)
{
    m_readOnly = value;
    setEditable(!value);
    if (!value) {
        // Enter would add the typed text as an item without a value.
        setInsertPolicy(QComboBox::NoInsert);
    }
}

void TSkComboBox::Attach(TSkStract& stract)
{
    Detach();
    m_link = connect(this, &TSkComboBox::changed, &stract, [this, &stract] {
        // An action that changes this box again raises nothing more, or it would never end.
        if (m_raising)
            return;
        QPointer<TSkComboBox> self(this);
        m_raising = true;
        sk::TypeContext(stract).ControlClick(this);
        if (self)
            m_raising = false;
    });
}

void TSkComboBox::Detach()
{
    disconnect(m_link);
    m_link = {};
}

bool TSkComboBox::MakeClickAction(RHelpAction& action, TSkStract&)
{
    if (m_readOnly && currentIndex() < 0)
        return false;
    action.Command = InsertParam(Action, GetValue(), false);
    return true;
}

void TSkComboBox::keyPressEvent(QKeyEvent* event)
{
    if (m_readOnly && typesCharacter(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TSkComboBox::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    // The change the key made on its press has been raised already.
    if (!m_readOnly && editsText(*event))
        Detach();
}

void TSkComboBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void TSkComboBox::SetIndexQuietly(int index)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    m_lastIndex = currentIndex();
    m_lastText = currentText();
}

void TSkComboBox::noteChange()
{
    const int index = currentIndex();
    const QString text = currentText();
    if (index == m_lastIndex && text == m_lastText)
        return;
    m_lastIndex = index;
    m_lastText = text;
    Q_EMIT changed();
}
