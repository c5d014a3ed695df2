#include "uTask2.h"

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

// The number tiles in reading order, from the left.
QStringList NumberTiles()
{
    QStringList names;
    for (int k = TTask2Rules::MaxLevel; k >= 1; --k)
        names << Indexed("lb_num%1", k);
    return names;
}

} // namespace

TfrmTask2::TfrmTask2(QWidget* owner) : TSkForm(owner)
{
    frmTask2 = this;
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmTask2::~TfrmTask2()
{
    Screen.reset();
    if (frmTask2 == this)
        frmTask2 = nullptr;
}

void TfrmTask2::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_task2.txt"), IgnoreError,
        [this](RHelpAction& action) { TaskAction(action); },
        [this](QWidget* parent, const QString& name, const QStringList& values,
               const QString& type) { UnknownObject(parent, name, values, type); });
    Screen->AttachForm();
    Rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    Level = Screen->GetTrackBar(QStringLiteral("track_num"));
    SetUpLevelSlider(Level, TTask2Rules::MinLevel, TTask2Rules::MaxLevel);
    if (Level)
        connect(Level, &QSlider::valueChanged, this, &TfrmTask2::LevelChanged);
    for (int k = 1; k <= TTask2Rules::MaxLevel; ++k) {
        TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k));
        if (!label)
            continue;
        // A number is clicked, not dragged: the builder's press and click handling go.
        label->removeEventFilter(this);
        disconnect(label, &TSkLabel::clicked, Screen.get(), nullptr);
        connect(label, &TSkLabel::clicked, this, [this, label] { ToggleBracket(label); });
        // Reached with Tab, turned with Space, as a click turns it.
        label->setFocusPolicy(Qt::StrongFocus);
        OnKey(label, Qt::Key_Space, [this, label] { ToggleBracket(label); });
    }
    // The help button is a speed button, which takes no focus of its own.
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setFocusPolicy(Qt::StrongFocus);
    SetTabOrder(*Screen, NumberTiles() << QStringLiteral("but_test") << QStringLiteral("but_help")
                                       << QStringLiteral("but_new") << QStringLiteral("track_num")
                                       << QStringLiteral("but_back"));
    NewGame();
    Screen->AttachForm();
}

void TfrmTask2::NewGame()
{
    if (Level)
        Rules.setLevel(Level->value());
    Rules.NewGame();
    if (TSkLabel* label = Screen->GetLabel(QStringLiteral("lb_rez")))
        label->SetCaption(Rules.targetText());
    for (int k = 1; k <= Rules.Level; ++k) {
        if (TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k))) {
            label->SetCaption(Rules.numberText(k));
            label->setProperty("tag", k);
        }
    }
    for (int k = 2; k <= TTask2Rules::MaxLevel; ++k) {
        if (TSkLabel* sign = Screen->GetLabel(Indexed("lb_com%1", k))) {
            sign->setVisible(Rules.isUsed(k));
            sign->SetCaption(Rules.signLabelText(k));
        }
        if (TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k)))
            label->setVisible(Rules.isUsed(k));
    }
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_message")), *this, Rules.message());
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(Rules.helpEnabled());
    CentreVisibleChildren(Screen->FindControl(QStringLiteral("row")));
}

void TfrmTask2::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    focusExercise();
}

void TfrmTask2::focusExercise()
{
    FocusFirst(*Screen, NumberTiles());
}

void TfrmTask2::ToggleBracket(TSkLabel* label)
{
    const int k = label ? label->property("tag").toInt() : 0;
    if (!Rules.isUsed(k))
        return;
    Rules.ToggleBracket(k);
    label->SetCaption(Rules.numberText(k));
}

void TfrmTask2::NeedHelp()
{
    const int k = Rules.FirstMismatch();
    Rules.NeedHelp();
    if (k > 0) {
        if (TSkLabel* label = Screen->GetLabel(Indexed("lb_num%1", k)))
            label->SetCaption(Rules.numberText(k));
    }
    if (TSkSpeedButton* help = Screen->GetSpeedButton(QStringLiteral("but_help")))
        help->setEnabled(Rules.helpEnabled());
}

void TfrmTask2::RunTest()
{
    Rules.RunTest();
    ShowConstText(Screen->GetLabel(QStringLiteral("lb_message")), *this, Rules.message());
}

void TfrmTask2::LevelChanged(int position)
{
    ShowLevelNumber(*Screen, position);
    NewGame();
}

void TfrmTask2::TaskAction(RHelpAction& action)
{
    const QString name = FirstCommandName(action);
    if (name == QLatin1String("new_game")) {
        NewGame();
        focusExercise();
    } else if (name == QLatin1String("need_help"))
        NeedHelp();
    else if (name == QLatin1String("run_test"))
        RunTest();
    else
        platform::dialogs().message(name);
}

void TfrmTask2::UnknownObject(QWidget*, const QString& name, const QStringList&, const QString&)
{
    ShowUnknownControl(name);
}
