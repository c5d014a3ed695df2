#include "uTask1.h"

#include "Platform.h"
#include "controls/skControls.h"
#include "skUseStract.h"
#include "uScreens.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace {

QString Indexed(const char* pattern, int k)
{
    return QString::fromLatin1(pattern).arg(k);
}

// The sign boxes in reading order, from the left.
QStringList SignBoxes()
{
    QStringList names;
    for (int k = TTask1Rules::MaxLevel; k >= 2; --k)
        names << Indexed("ed_num%1", k);
    return names;
}

} // namespace

TfrmTask1::TfrmTask1(QWidget* owner) : TSkForm(owner)
{
    frmTask1 = this;
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmTask1::~TfrmTask1()
{
    Screen.reset();
    if (frmTask1 == this)
        frmTask1 = nullptr;
}

void TfrmTask1::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_task1.txt"), ReportCrash,
        [this](RHelpAction& action) { TaskAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    Rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    Level = Screen->GetTrackBar(QStringLiteral("track_num"));
    SetUpLevelSlider(Level, TTask1Rules::MinLevel, TTask1Rules::MaxLevel);
    if (Level)
        connect(Level, &QSlider::valueChanged, this, &TfrmTask1::LevelChanged);
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = Screen->GetEditBox(Indexed("ed_num%1", k)))
            connect(box, &QLineEdit::textEdited, this, [this, k] { signTyped(k); });
    }
    // The help button is a speed button, which takes no focus of its own.
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setFocusPolicy(Qt::StrongFocus);
    SetTabOrder(*Screen, SignBoxes() << QStringLiteral("but_test") << QStringLiteral("but_help")
                                     << QStringLiteral("but_new") << QStringLiteral("track_num")
                                     << QStringLiteral("but_back"));
    NewGame();
    Screen->AttachForm();
}

void TfrmTask1::NewGame()
{
    if (Level)
        Rules.setLevel(Level->value());
    Rules.NewGame();
    if (TSkLabel* label = Screen->GetLabel(QStringLiteral("lb_rez")))
        label->SetCaption(Rules.targetText());
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(Rules.helpEnabled());
    for (int k = 1; k <= Rules.Level; ++k) {
        if (TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k)))
            label->SetCaption(Rules.numberText(k));
    }
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = Screen->GetEditBox(Indexed("ed_num%1", k))) {
            box->setVisible(Rules.isUsed(k));
            box->clear();
            box->setMaxLength(1);
        }
        if (TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k)))
            label->setVisible(Rules.isUsed(k));
    }
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_message")), *this, Rules.message());
    CentreVisibleChildren(Screen->FindControl(QStringLiteral("row")));
}

void TfrmTask1::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    focusExercise();
}

void TfrmTask1::focusExercise()
{
    FocusFirst(*Screen, SignBoxes());
}

void TfrmTask1::signTyped(int k)
{
    // A sign typed into a box takes the child on to the next box, after the last one to the
    // check button.
    TSkEditBox* box = Screen->GetEditBox(Indexed("ed_num%1", k));
    if (!box || box->text().trimmed().isEmpty() ||
        !QStringLiteral("+-*/").contains(box->text().trimmed()))
        return;
    if (k > 2)
        FocusFirst(*Screen, {Indexed("ed_num%1", k - 1)});
    else
        FocusFirst(*Screen, {QStringLiteral("but_test")});
}

void TfrmTask1::RunTest()
{
    TTask1Rules::TSignBoxes boxes;
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        // Only the boxes in use are read; a missing one counts as empty.
        if (!Rules.isUsed(k))
            continue;
        if (TSkEditBox* box = Screen->GetEditBox(Indexed("ed_num%1", k)))
            boxes[size_t(k)] = box->text();
    }
    Rules.RunTest(boxes);
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_message")), *this, Rules.message());
}

void TfrmTask1::NeedHelp()
{
    const int k = Rules.NeedHelp();
    if (k == 0)
        return;
    if (TSkEditBox* box = Screen->GetEditBox(Indexed("ed_num%1", k)))
        box->setText(Rules.solutionSign(k));
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(Rules.helpEnabled());
}

void TfrmTask1::LevelChanged(int position)
{
    ShowLevelNumber(*Screen, position);
    NewGame();
}

void TfrmTask1::TaskAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    if (name == QLatin1String("new_game")) {
        NewGame();
        focusExercise();
    } else if (name == QLatin1String("run_test"))
        RunTest();
    else if (name == QLatin1String("need_help"))
        NeedHelp();
    else
        platform::dialogs().message(name);
}

void TfrmTask1::UnknownObject(QWidget*, const QString& name, const QStringList&, const QString&)
{
    ShowUnknownControl(name);
}
