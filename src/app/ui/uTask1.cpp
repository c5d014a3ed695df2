#include "uTask1.h"

#include "controls/skControls.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QCoreApplication>

namespace ex = names::exercise;
using names::Indexed;
using names::task1::Sign;

namespace {

// The sign boxes in reading order, from the left.
QStringList SignBoxes()
{
    return names::FromLeft(Sign, TTask1Rules::MaxLevel, 2);
}

} // namespace

TfrmTask1::TfrmTask1(QWidget* owner) : TExerciseForm(owner)
{
    Create({.structFile = QStringLiteral("struct_task1.txt"),
            .onError = ReportCrash,
            .minLevel = TTask1Rules::MinLevel,
            .maxLevel = TTask1Rules::MaxLevel,
            .tabOrder = SignBoxes() << ex::Test << ex::Help << ex::New << ex::Level << ex::Back,
            .commands = {{QStringLiteral("run_test"), [this] { RunTest(); }},
                         {QStringLiteral("need_help"), [this] { NeedHelp(); }}}});
}

void TfrmTask1::ScreenBuilt()
{
    Rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = Screen->GetEditBox(Indexed(Sign, k)))
            connect(box, &QLineEdit::textEdited, this, [this, k] { signTyped(k); });
    }
}

void TfrmTask1::NewGame()
{
    if (Level)
        Rules.setLevel(Level->value());
    Rules.NewGame();
    if (TSkLabel* label = Screen->GetLabel(ex::Target))
        label->SetCaption(Rules.targetText());
    EnableHelp(Rules.helpEnabled());
    for (int k = 1; k <= Rules.Level; ++k) {
        if (TSkLabel* label = Screen->GetLabel(Indexed(ex::Number, k)))
            label->SetCaption(Rules.numberText(k));
    }
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = Screen->GetEditBox(Indexed(Sign, k))) {
            box->setVisible(Rules.isUsed(k));
            box->clear();
            box->setMaxLength(1);
        }
        if (TSkLabel* label = Screen->GetLabel(Indexed(ex::Number, k)))
            label->setVisible(Rules.isUsed(k));
    }
    ShowMessage(Rules.message());
    CentreVisibleChildren(Screen->FindControl(ex::Row));
}

void TfrmTask1::FocusExercise()
{
    FocusFirst(*Screen, SignBoxes());
}

void TfrmTask1::signTyped(int k)
{
    // A sign typed into a box takes the child on to the next box, after the last one to the
    // check button.
    TSkEditBox* box = Screen->GetEditBox(Indexed(Sign, k));
    if (!box || box->text().trimmed().isEmpty() ||
        !QStringLiteral("+-*/").contains(box->text().trimmed()))
        return;
    if (k > 2)
        FocusFirst(*Screen, {Indexed(Sign, k - 1)});
    else
        FocusFirst(*Screen, {ex::Test});
}

void TfrmTask1::RunTest()
{
    TTask1Rules::TSignBoxes boxes;
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        // Only the boxes in use are read; a missing one counts as empty.
        if (!Rules.isUsed(k))
            continue;
        if (TSkEditBox* box = Screen->GetEditBox(Indexed(Sign, k)))
            boxes[size_t(k)] = box->text();
    }
    Rules.RunTest(boxes);
    ShowMessage(Rules.message());
}

void TfrmTask1::NeedHelp()
{
    const int k = Rules.NeedHelp();
    if (k == 0)
        return;
    if (TSkEditBox* box = Screen->GetEditBox(Indexed(Sign, k)))
        box->setText(Rules.solutionSign(k));
    EnableHelp(Rules.helpEnabled());
}
