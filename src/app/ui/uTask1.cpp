#include "uTask1.h"

#include "controls/skControls.h"
#include "skLayout.h"
#include "skUseStract.h"
#include "uAccessible.h"
#include "uScreenNames.h"
#include "uScreens.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>

namespace ex = names::exercise;
using names::Indexed;
using names::task1::Sign;

namespace {

// The sign boxes in reading order, from the left.
QStringList SignBoxes()
{
    // Boxes are numbered from the right: the highest index stands leftmost and box 2 is the last
    // one before the check button.
    return names::FromLeft(Sign, TTask1Rules::MaxLevel, 2);
}

} // namespace

TfrmTask1::TfrmTask1(QWidget* owner) : TExerciseForm(owner)
{
    Create({.id = QStringLiteral("task1"),
            .onError = ReportCrash,
            .tabOrder = SignBoxes() << ex::Test << ex::Help << ex::New << ex::Level << ex::Back,
            .commands = {{QStringLiteral("run_test"), [this] { RunTest(); }},
                         {QStringLiteral("need_help"), [this] { NeedHelp(); }}}});
}

TSkEditBox* TfrmTask1::signBox(int k) const
{
    return Screen() ? Screen()->GetEditBox(Indexed(Sign, k)) : nullptr;
}

void TfrmTask1::ScreenBuilt()
{
    m_rules.setInfo(IsInfoOption(QCoreApplication::arguments()));
    // The targets' ranges are the teacher's, in the screen's constants.
    m_rules.setRanges(TTargetRanges::Read([this](const QString& name) { return Const(name); }));
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = signBox(k)) {
            box->setProperty("signBox", k);
            box->installEventFilter(this);
            // Deleting a sign changes the answer as much as typing one.
            connect(box, &QLineEdit::textEdited, this, [this] { answerChanged(); });
        }
    }
}

void TfrmTask1::NewGame()
{
    if (Level())
        m_rules.setLevel(Level()->value());
    m_rules.NewGame();
    ProblemShown(m_rules.Level);
    if (TSkLabel* label = Screen()->GetLabel(ex::Target))
        label->SetCaption(m_rules.targetText());
    EnableHelp(m_rules.helpEnabled());
    for (int k = 1; k <= m_rules.Level; ++k) {
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            label->SetCaption(m_rules.numberText(k));
    }
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        if (TSkEditBox* box = signBox(k)) {
            sk::layout::setShown(box, m_rules.isUsed(k));
            box->clear();
            box->setMaxLength(1);
            NameSignBox(box, m_rules.numberText(k), m_rules.numberText(k - 1));
        }
        if (TSkLabel* label = Screen()->GetLabel(Indexed(ex::Number, k)))
            sk::layout::setShown(label, m_rules.isUsed(k));
    }
    showMessage();
    CentreVisibleChildren(Screen()->FindControl(ex::Row));
}

void TfrmTask1::FocusExercise()
{
    FocusFirst(*Screen(), SignBoxes());
}

bool TfrmTask1::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys and focus concern a sign box: its property is looked up for those alone, not
    // for every event the box gets.
    const QEvent::Type type = event->type();
    const int k = type == QEvent::KeyPress || type == QEvent::FocusIn
                      ? watched->property("signBox").toInt()
                      : 0;
    if (k >= 2) {
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (printable) {
                signTyped(k, typed);
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            // Reached by a click too, the sign is selected: what is typed next replaces it.
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return TExerciseForm::eventFilter(watched, event);
}

void TfrmTask1::signTyped(int k, const QString& typed)
{
    TSkEditBox* box = signBox(k);
    if (!box)
        return;
    const QString sign = ProgramSign(typed);
    const bool isSign = QStringLiteral("+-*/").contains(sign) && !sign.trimmed().isEmpty();
    box->setText(isSign ? SchoolSigns(sign) : typed);
    answerChanged();
    if (!isSign)
        return;
    // A sign takes the child on to the next box, after the last one to the check button.
    if (k > 2)
        FocusFirst(*Screen(), {Indexed(Sign, k - 1)});
    else
        FocusFirst(*Screen(), {ex::Test});
}

void TfrmTask1::answerChanged()
{
    if (m_rules.message().name == u"begin_game" && m_rules.invalidBox() == 0)
        return;
    m_rules.AnswerChanged();
    showMessage();
}

void TfrmTask1::RunTest()
{
    TTask1Rules::TSignBoxes boxes;
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        // Only the boxes in use are read; a missing one counts as empty.
        if (!m_rules.isUsed(k))
            continue;
        if (TSkEditBox* box = signBox(k))
            boxes[size_t(k)] = box->text();
    }
    m_rules.RunTest(boxes);
    showMessage();
    ReportVerdict(m_rules.message().name, m_rules.Level);
    // The keys go on where the answer needs mending, or to the next example.
    if (m_rules.boxToMend() > 0)
        focusBox(m_rules.boxToMend());
    else if (m_rules.message().name == u"good_test")
        FocusFirst(*Screen(), {ex::New});
}

void TfrmTask1::showMessage()
{
    // The verdict tells what the signs give.
    ShowMessage(m_rules.message(), m_rules.messageArgs());
    markInvalidBox();
}

void TfrmTask1::markInvalidBox()
{
    for (int k = 2; k <= TTask1Rules::MaxLevel; ++k) {
        TSkEditBox* box = signBox(k);
        const bool wrong = k == m_rules.invalidBox();
        if (!box || box->property("wrong").toBool() == wrong)
            continue;
        box->setProperty("wrong", wrong);
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
}

void TfrmTask1::focusBox(int k)
{
    if (TSkEditBox* box = signBox(k)) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void TfrmTask1::NeedHelp()
{
    const int k = m_rules.NeedHelp();
    if (k == 0)
        return;
    ProblemHelped();
    if (TSkEditBox* box = signBox(k))
        box->setText(SchoolSigns(m_rules.solutionSign(k)));
    EnableHelp(m_rules.helpEnabled());
    answerChanged();
    // Every sign shown: the verdict comes at once, not after another key.
    if (!m_rules.helpEnabled())
        RunTest();
}
