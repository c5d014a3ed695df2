// Exercise 4 played through its screen: the answer box, a fresh game on every visit, the field
// that falls only while the screen is seen, the pause, the miss at the bottom edge and the record.
#include "ScreensFixture.h"
#include "rules/uPlayers.h"
#include "uGame4.h"
#include "uTask4.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

QString ConstText(const TSkForm& form, const QString& name, const QString& arg = {})
{
    return TConstText{name, arg, {}}.apply(form.Const(name));
}

// Shows form alone as the active window. A window shown again may keep the platform's focus
// without being activated again, so another window takes the activation first.
void Activate(TScreens& screens, QWidget* form)
{
    QWidget* menu = screens.forms().first();
    for (TSkForm* other : screens.forms()) {
        if (other != form && other != menu)
            other->hide();
    }
    menu->show();
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    form->show();
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    menu->hide();
}

} // namespace

class TestUTask4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void answers_data();
    void answers();
    void unreadableAnswerNeverSticks();
    void hintAboveTheBox();
    void reopenedStartsAfresh();
    void fieldFallsOnlyWhileSeen();
    void missedAtTheBottomEdge();
    void pauseCoversTheField();
    void bottomBorderStays();
    void recordOfEachSpeed();

private:
    // The screen alone, shown and active, with a new game at level 1 holding one example,
    // 12+7; the test ticks the field itself.
    void start();
    QStringList examples() const;

    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
    ScopedPlatform& platform() { return m_fixture->platform; }
    // The player's file keeps the records.
    ISettings& records() { return m_screens->players().currentFile(); }
    TfrmTask4& task() { return *frmTask4(); }
    TSkStract& screen() { return *frmTask4()->Screen(); }
};

void TestUTask4::initTestCase()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(platform()), QStringList());
}

void TestUTask4::cleanupTestCase()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestUTask4::start()
{
    task().Level()->setValue(1);
    Activate(*m_screens, &task());
    platform().random.setSequence({0, 12, 7});
    task().NewGame();
    QVERIFY(task().Field()->ClockEnabled());
    task().Field()->SetClockEnabled(false);
    task().Field()->Tick();
    QCOMPARE(examples(), QStringList{u"12+7"_s});
    QCOMPARE(QApplication::focusWidget(), task().AnswerBox());
}

QStringList TestUTask4::examples() const
{
    QStringList texts;
    for (int i = 0; i < frmTask4()->Field()->Model.Items.Count(); ++i)
        texts << frmTask4()->Field()->Model.Items.Get(i).Text;
    return texts;
}

void TestUTask4::answers_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box"); // what the box took of them
    QTest::addColumn<int>("left");    // examples left on the field
    QTest::newRow("the answer") << "19"
                                << "19" << 0;
    QTest::newRow("letters are not taken") << "1a9b"
                                           << "19" << 0;
    QTest::newRow("no example has it") << "5"
                                       << "5" << 1;
    QTest::newRow("one leading minus") << "--3-"
                                       << "-3" << 1;
    QTest::newRow("signs and points are not taken") << "1+9.*"
                                                    << "19" << 0;
    QTest::newRow("four digits at most") << "123456"
                                         << "1234" << 1;
}

void TestUTask4::answers()
{
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QFETCH(int, left);
    start();
    QTest::keyClicks(task().AnswerBox(), keys);
    QCOMPARE(task().AnswerBox()->text(), box);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(examples().size(), left);
    QCOMPARE(task().AnswerBox()->text(), QString());
    // An answer no example has is said, with the number the child gave; a right one says
    // nothing but the counter.
    QCOMPARE(task().AnswerHint(),
             left ? FillArgs(task().Const(u"no_example"_s), {box}) : QString());
    QCOMPARE(Caption(screen(), u"lb_answer"_s),
             ConstText(task(), u"answer_good"_s, left ? u"0"_s : u"1"_s));
    QCOMPARE(Shown(platform()), QStringList());
}

// The hint stands where the child looks, above the box in place of its caption, at a size read
// from afar; the box keeps only what is typed, with the caret alone in it.
void TestUTask4::hintAboveTheBox()
{
    start();
    QTest::keyClicks(task().AnswerBox(), u"44"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    auto* hint = Find<TSkLabel>(screen(), u"lb_hint"_s);
    QVERIFY(hint);
    QVERIFY(hint->isVisibleTo(&task()));
    QVERIFY(!task().AnswerBox()->isAncestorOf(hint));
    QVERIFY(!screen().FindControl(u"lb_input"_s)->isVisibleTo(&task()));
    const QRect box(task().AnswerBox()->mapTo(&task(), QPoint(0, 0)), task().AnswerBox()->size());
    const QRect shown(hint->mapTo(&task(), QPoint(0, 0)), hint->size());
    QVERIFY2(shown.bottom() < box.top() && box.top() - shown.bottom() < 12,
             qPrintable(u"%1 over %2"_s.arg(shown.bottom()).arg(box.top())));
    QVERIFY(hint->font().pixelSize() >= 16);
    // The whole text fits the label.
    const QRect needed = hint->fontMetrics().boundingRect(shown.adjusted(0, 0, -4, 0),
                                                          Qt::TextWordWrap, hint->FullCaption);
    QVERIFY(needed.height() <= shown.height());
    QTest::keyClicks(task().AnswerBox(), u"1"_s);
    QVERIFY(!hint->isVisibleTo(&task()));
    QVERIFY(screen().FindControl(u"lb_input"_s)->isVisibleTo(&task()));
}

// Whatever reaches the box that is no answer (pasted, or the box left with a lone minus) is
// cleared with a hint, and the next answer is read as usual.
void TestUTask4::unreadableAnswerNeverSticks()
{
    start();
    const QString hint = task().Const(u"bad_answer"_s);
    QVERIFY(!hint.isEmpty());
    for (const QString& text : {u"a"_s, u"-"_s, u""_s, u"99999999999"_s}) {
        task().AnswerBox()->setText(text);
        QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
        QCOMPARE(task().AnswerBox()->text(), QString());
        QCOMPARE(task().AnswerHint(), hint);
    }
    QTest::keyClicks(task().AnswerBox(), u"1"_s);
    QCOMPARE(task().AnswerHint(), QString()); // typing takes the hint away
    QTest::keyClicks(task().AnswerBox(), u"9"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(examples(), QStringList());
    QCOMPARE(Shown(platform()), QStringList());
}

void TestUTask4::reopenedStartsAfresh()
{
    start();
    QTest::keyClicks(task().AnswerBox(), u"19"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    for (int tick = 0; tick < 400; ++tick)
        task().Field()->Tick();
    QVERIFY(task().Field()->Model.Missed > 0);
    QTest::keyClicks(task().AnswerBox(), u"4"_s);
    task().hide();

    task().Opened();
    QCOMPARE(examples(), QStringList());
    QCOMPARE(Caption(screen(), u"lb_answer"_s), ConstText(task(), u"answer_good"_s, u"0"_s));
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"0"_s));
    QCOMPARE(task().AnswerBox()->text(), QString());
    QCOMPARE(task().AnswerHint(), QString());
    QVERIFY(!task().Field()->ClockEnabled()); // not shown yet
    Activate(*m_screens, &task());
    QVERIFY(task().Field()->ClockEnabled());
}

void TestUTask4::fieldFallsOnlyWhileSeen()
{
    start();
    task().Field()->SetClockEnabled(true);
    // Behind the main menu, minimised, then hidden.
    CheckRunsOnlyWhileSeen(task(), *m_screens->forms().first(),
                           [this] { return task().Field()->ClockEnabled(); });
    if (QTest::currentTestFailed())
        return;
    // A hidden field does not fall, however long it waits.
    const int top = task().Field()->Model.Items.Get(0).Rect.Top;
    QTest::qWait(300);
    QCOMPARE(task().Field()->Model.Items.Get(0).Rect.Top, top);
}

void TestUTask4::missedAtTheBottomEdge()
{
    start();
    TGamePole& field = *task().Field();
    task().Level()->setValue(5);
    QCOMPARE(field.Model.Period, 1000);
    QCOMPARE(Caption(screen(), u"lb_number"_s), u"5"_s);
    // The example's text reaches down to the font's ascent; it is missed once that reaches
    // the bottom edge, never later.
    const int ascent = QFontMetrics(field.ItemFont).ascent();
    QCOMPARE(field.Model.textHeight(), ascent);
    const int step = field.Model.Step;
    QCOMPARE(step, 7);
    const int firstTop = field.Model.Items.Get(0).Rect.Top; // one tick at level 1
    const int ticks = (field.height() - ascent - firstTop + step - 1) / step;
    for (int tick = 1; tick < ticks; ++tick) {
        field.Tick();
        QVERIFY(field.Model.Items.Get(0).Rect.Top + ascent < field.height());
    }
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"0"_s));
    field.Tick();
    QCOMPARE(Caption(screen(), u"lb_error"_s), ConstText(task(), u"answer_eroor"_s, u"1"_s));

    // The answer button answers like Enter in the box.
    const int count = field.Model.Items.Count();
    task().AnswerBox()->setText(QString::number(field.Model.Items.Get(0).Value));
    QTest::mouseClick(screen().FindControl(u"but_answer"_s), Qt::LeftButton);
    QCOMPARE(field.Model.Items.Count(), count - 1);
    QCOMPARE(Caption(screen(), u"lb_answer"_s), ConstText(task(), u"answer_good"_s, u"1"_s));
    task().Level()->setValue(1);
}

void TestUTask4::pauseCoversTheField()
{
    start();
    TGamePole& field = *task().Field();
    field.SetClockEnabled(true);
    auto* pause = Find<TSkSpeedButton>(screen(), u"but_pause"_s);
    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(task().Paused());
    QVERIFY(!field.ClockEnabled());
    QCOMPARE(pause->text(), task().Const(u"resume"_s));
    QCOMPARE(QApplication::focusWidget(), task().AnswerBox()); // the click took no focus
    QWidget* cover = task().childAt(field.mapTo(&task(), field.rect().center()));
    QVERIFY(cover && cover != &field);
    QVERIFY(cover->geometry().contains(QRect(field.mapTo(&task(), QPoint()), field.size())));
    // Nothing can be answered meanwhile.
    QTest::keyClicks(task().AnswerBox(), u"19"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(examples(), QStringList{u"12+7"_s});
    QCOMPARE(field.Model.Solved, 0);

    // Space in the box goes on; the example is where it was.
    const int top = field.Model.Items.Get(0).Rect.Top;
    QTest::keyClick(task().AnswerBox(), Qt::Key_Space);
    QVERIFY(!task().Paused());
    QVERIFY(!cover->isVisible());
    QVERIFY(field.ClockEnabled());
    QCOMPARE(field.Model.Items.Get(0).Rect.Top, top);
    QCOMPARE(task().AnswerBox()->text(), QString());
    // P pauses from the box too, and types nothing.
    QTest::keyClick(task().AnswerBox(), Qt::Key_P);
    QVERIFY(task().Paused());
    QCOMPARE(task().AnswerBox()->text(), QString());
    QTest::keyClick(task().AnswerBox(), Qt::Key_P);
    QVERIFY(!task().Paused());
    QTest::keyClicks(task().AnswerBox(), u"19"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(examples(), QStringList());

    QTest::mouseClick(pause, Qt::LeftButton);
    task().Opened(); // a new visit is never paused
    QVERIFY(!task().Paused());
    QCOMPARE(Shown(platform()), QStringList());
}

// An example about to land, drawn on its white background, leaves the field's frame whole.
void TestUTask4::bottomBorderStays()
{
    start();
    TGamePole& field = *task().Field();
    TData& item = field.Model.Items.Get(0);
    item.Text = u"48-2"_s;
    item.Rect.Top = field.height() - field.Model.textHeight() - 1;
    const QImage picture = field.grab().toImage();
    const int bottom = picture.height() - 1;
    for (int x = 0; x < picture.width(); ++x)
        QVERIFY2(picture.pixelColor(x, bottom) == Qt::black, qPrintable(QString::number(x)));
    // The text itself is drawn: dark pixels above the frame where it stands.
    int dark = 0;
    for (int x = item.Rect.Left; x < item.Rect.Left + 60; ++x)
        dark += picture.pixelColor(x, bottom - 8).lightness() < 100;
    QVERIFY(dark > 0);
}

void TestUTask4::recordOfEachSpeed()
{
    for (const QString& level : {u"level1"_s, u"level5"_s})
        records().remove(u"Records\\task4"_s, level);
    records().setValue(u"Records\\task4"_s, u"level3"_s, u"7"_s);
    start();
    QCOMPARE(Caption(screen(), u"lb_record"_s), task().Const(u"no_record"_s));
    QTest::keyClicks(task().AnswerBox(), u"19"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"1"_s));
    task().Field()->Model.Items.Add({5, 10, 0, 0}, 0, 3, u"1+2"_s, 0);
    QTest::keyClicks(task().AnswerBox(), u"3"_s);
    QTest::keyClick(task().AnswerBox(), Qt::Key_Return);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"2"_s));
    task().Level()->setValue(3);
    QCOMPARE(Caption(screen(), u"lb_record"_s), ConstText(task(), u"record"_s, u"7"_s));
    task().Level()->setValue(5);
    QCOMPARE(Caption(screen(), u"lb_record"_s), task().Const(u"no_record"_s));
    task().Level()->setValue(1);
}

SCREENS_TEST_MAIN(TestUTask4)
#include "tst_utask4.moc"
