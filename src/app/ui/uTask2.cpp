#include "uTask2.h"

#include "uTask1Rules.h"

#include "controls/skControls.h"
#include "skLayout.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QCoreApplication>

namespace ex = names::exercise;
using names::Indexed;

namespace {

// The number tiles in reading order, from the left.
QStringList NumberTiles()
{
    return names::FromLeft(ex::Number, TTask2Rules::MaxLevel, 1);
}

} // namespace

TfrmTask2::TfrmTask2(QWidget* owner) : TExerciseForm(owner)
{
    Create({.id = QStringLiteral("task2"),
            .onError = IgnoreError,
            .tabOrder = NumberTiles() << ex::Test << ex::Help << ex::New << ex::Level << ex::Back,
            .commands = {{QStringLiteral("need_help"), [this] { NeedHelp(); }},
                         {QStringLiteral("run_test"), [this] { RunTest(); }}}});
}

void TfrmTask2::ScreenBuilt()
{
    Screen()->AttachForm();
    m_rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    // The targets' ranges are the teacher's, in the screen's constants.
    m_rules.setRanges(TTargetRanges::Read([this](const QString& name) { return Const(name); }));
    for (int k = 1; k <= TTask2Rules::MaxLevel; ++k) {
        TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k));
        if (!label)
            continue;
        // A number is clicked, not dragged: the builder's press and click handling go.
        Screen()->TakeOverClicks(label);
        connect(label, &TSkLabel::clicked, this, [this, label] { ToggleBracket(label); });
        // Reached with Tab, turned with Space, as a click turns it.
        label->setFocusPolicy(Qt::StrongFocus);
        OnKey(label, Qt::Key_Space, [this, label] { ToggleBracket(label); });
    }
}

void TfrmTask2::NewGame()
{
    if (Level())
        m_rules.setLevel(Level()->value());
    m_rules.NewGame();
    ProblemShown(m_rules.Level);
    if (TSkLabel* label = Screen()->GetLabel(ex::Target))
        label->SetCaption(m_rules.targetText());
    for (int k = 1; k <= m_rules.Level; ++k) {
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k))) {
            label->SetCaption(m_rules.numberText(k));
            label->setProperty("tag", k);
        }
    }
    for (int k = 2; k <= TTask2Rules::MaxLevel; ++k) {
        if (TSkLabel* sign = Screen()->GetLabel(Indexed(names::task2::Sign, k))) {
            sk::layout::setShown(sign, m_rules.isUsed(k));
            sign->SetCaption(SchoolSigns(m_rules.signLabelText(k)));
        }
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            sk::layout::setShown(label, m_rules.isUsed(k));
    }
    showMessage();
    EnableHelp(m_rules.helpEnabled());
    CentreVisibleChildren(Screen()->FindControl(ex::Row));
}

void TfrmTask2::FocusExercise()
{
    FocusFirst(*Screen(), NumberTiles());
}

void TfrmTask2::ToggleBracket(TSkLabel* label)
{
    const int k = label ? label->property("tag").toInt() : 0;
    if (!m_rules.isUsed(k))
        return;
    m_rules.ToggleBracket(k);
    label->SetCaption(m_rules.numberText(k));
    showMessage();
}

void TfrmTask2::NeedHelp()
{
    const int k = m_rules.FirstMismatch();
    m_rules.NeedHelp();
    if (k > 0) {
        ProblemHelped();
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            label->SetCaption(m_rules.numberText(k));
    }
    EnableHelp(m_rules.helpEnabled());
    showMessage();
    // The last number corrected: the verdict comes at once, not after another key.
    if (k > 0 && !m_rules.helpEnabled())
        RunTest();
}

void TfrmTask2::RunTest()
{
    m_rules.RunTest();
    showMessage();
    const QString& verdict = m_rules.message().name;
    ReportVerdict(verdict, m_rules.Level);
    // Right: Enter or Space now starts the next example, and cannot turn a bracket of this one.
    if (verdict == u"good_test")
        FocusFirst(*Screen(), {ex::New});
}

void TfrmTask2::showMessage()
{
    // The verdict tells what the row gives.
    ShowMessage(m_rules.message(), m_rules.messageArgs());
    showValue();
}

void TfrmTask2::showValue()
{
    if (TSkLabel* label = Screen()->GetLabel(names::task2::Value)) {
        const TConstText value = m_rules.currentValue();
        label->SetCaption(value.apply(Const(value.name)));
    }
}
