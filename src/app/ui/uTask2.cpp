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
    Rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    // The targets' ranges are the teacher's, in the screen's constants.
    Rules.setRanges(TTargetRanges::Read([this](const QString& name) { return Const(name); }));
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
        Rules.setLevel(Level()->value());
    Rules.NewGame();
    ProblemShown(Rules.Level);
    if (TSkLabel* label = Screen()->GetLabel(ex::Target))
        label->SetCaption(Rules.targetText());
    for (int k = 1; k <= Rules.Level; ++k) {
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k))) {
            label->SetCaption(Rules.numberText(k));
            label->setProperty("tag", k);
        }
    }
    for (int k = 2; k <= TTask2Rules::MaxLevel; ++k) {
        if (TSkLabel* sign = Screen()->GetLabel(Indexed(names::task2::Sign, k))) {
            sk::layout::setShown(sign, Rules.isUsed(k));
            sign->SetCaption(SchoolSigns(Rules.signLabelText(k)));
        }
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            sk::layout::setShown(label, Rules.isUsed(k));
    }
    showMessage();
    EnableHelp(Rules.helpEnabled());
    CentreVisibleChildren(Screen()->FindControl(ex::Row));
}

void TfrmTask2::FocusExercise()
{
    FocusFirst(*Screen(), NumberTiles());
}

void TfrmTask2::ToggleBracket(TSkLabel* label)
{
    const int k = label ? label->property("tag").toInt() : 0;
    if (!Rules.isUsed(k))
        return;
    Rules.ToggleBracket(k);
    label->SetCaption(Rules.numberText(k));
    showMessage();
}

void TfrmTask2::NeedHelp()
{
    const int k = Rules.FirstMismatch();
    Rules.NeedHelp();
    if (k > 0) {
        ProblemHelped();
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            label->SetCaption(Rules.numberText(k));
    }
    EnableHelp(Rules.helpEnabled());
    showMessage();
    // The last number corrected: the verdict comes at once, not after another key.
    if (k > 0 && !Rules.helpEnabled())
        RunTest();
}

void TfrmTask2::RunTest()
{
    Rules.RunTest();
    showMessage();
    const QString& verdict = Rules.message().name;
    ReportVerdict(verdict, Rules.Level);
    // Right: Enter or Space now starts the next example, and cannot turn a bracket of this one.
    if (verdict == u"good_test")
        FocusFirst(*Screen(), {ex::New});
}

void TfrmTask2::showMessage()
{
    // The verdict tells what the row gives.
    ShowMessage(Rules.message(), Rules.messageArgs());
    showValue();
}

void TfrmTask2::showValue()
{
    if (TSkLabel* label = Screen()->GetLabel(names::task2::Value)) {
        const TConstText value = Rules.currentValue();
        label->SetCaption(value.apply(Const(value.name)));
    }
}
