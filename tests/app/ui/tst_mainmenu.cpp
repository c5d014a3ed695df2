// The main menu: task pages under the mouse, the exercises shown modally, the clocks it stops.
#include "HtmlViewer.h"
#include "ScreensFixture.h"
#include "TSkHtml.h"
#include "uGame4.h"
#include "uMain.h"
#include "uTableNum.h"
#include "uTask1.h"
#include "uTask2.h"
#include "uTask3.h"
#include "uTask4.h"

#include <QEnterEvent>
#include <QMenu>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

QString PageShown()
{
    TSkHtml* html = GetHtml(*frmMain()->Screen(), QStringLiteral("html"));
    if (!html)
        return {};
    // Relative to the program folder, as the menu names its pages.
    const QString folder = QDir::cleanPath(platform::system().programFolder()) + u'/';
    QString file = QDir::cleanPath(QString(html->Viewer->currentFile()).replace(u'\\', u'/'));
    if (file.startsWith(folder))
        file = file.mid(folder.size());
    return file.replace(u'/', u'\\');
}

// Sends the event straight to the widget, so the real cursor stays where it is. sendEvent returns
// only after the handler has run, which is why the caller can compare the page at once. The point
// (2, 2) lies just inside the top left corner.
void Enter(QWidget* widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
}

// Entering one widget with Enter() sends no leave event to the previous one. A row that needs it
// must list the "-name" step itself.
void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pageUnderTheMouse_data();
    void pageUnderTheMouse();
    void enterOpensTheFocusedTask_data();
    void enterOpensTheFocusedTask();
    void exerciseShownModally_data();
    void exerciseShownModally();
    void clocksStopWhenActive();
    void screenOpensWhereTheMenuStands_data();
    void screenOpensWhereTheMenuStands();
    void focusFrameIsSeen_data();
    void focusFrameIsSeen();
    void menusAndHintsReadAsControls();

private:
    // Declared before the screens, so it is destroyed after them even if cleanupTestCase() never
    // runs.
    std::unique_ptr<ScreensFixture> m_fixture;
    std::unique_ptr<TScreens> m_screens;
};

// The fixture has to be there before the screens, which are built on its platform. The menu is
// really shown because later cases check its visibility, focus and activation.
void TestMainMenu::initTestCase()
{
    m_fixture = std::make_unique<ScreensFixture>();
    m_screens = std::make_unique<TScreens>();
    QCOMPARE(Shown(m_fixture->platform), QStringList());
    frmMain()->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain()));
}

// The screens go first, while the platform they were built on still exists.
void TestMainMenu::cleanupTestCase()
{
    m_screens.reset();
    m_fixture.reset();
}

void TestMainMenu::init()
{
    // Each case starts from the page the structure file gave, with no task page showing.
    GetHtml(*frmMain()->Screen(), QStringLiteral("html"))
        ->LoadFile(QStringLiteral("dat\\global.html"));
    frmMain()->GeneralPageDue();
}

void TestMainMenu::pageUnderTheMouse_data()
{
    // Each step: "+name" the mouse enters the object, "-name" it leaves it, "~" a moment passes
    // (the general page comes back if it is due); the page after each.
    QTest::addColumn<QStringList>("steps");
    // Steps and pages are paired by index, so the two lists of a row must have the same length.
    QTest::addColumn<QStringList>("pages");
    const QString general = u"dat\\global.html"_s;
    QTest::newRow("a task button shows its page")
        << QStringList{u"+but_task1"_qs} << QStringList{u"dat\\task1.html"_qs};
    // Leaving but_task1 keeps its page on view. The "~" at the end proves that entering but_task2
    // also called off the return to the general page, or task2.html would be gone by then.
    QTest::newRow("straight onto the next button")
        << QStringList{u"+but_task1"_qs, u"-but_task1"_qs, u"+but_task2"_qs, u"~"_s}
        << QStringList{u"dat\\task1.html"_qs, u"dat\\task1.html"_qs, u"dat\\task2.html"_qs,
                       u"dat\\task2.html"_qs};
    QTest::newRow("onto the panel: the page stays to be read")
        << QStringList{u"+but_task1"_qs, u"-but_task1"_qs, u"+tasks"_qs, u"+html"_qs, u"~"_s}
        << QStringList{u"dat\\task1.html"_qs, u"dat\\task1.html"_qs, u"dat\\task1.html"_qs,
                       u"dat\\task1.html"_qs, u"dat\\task1.html"_qs};
    // Leaving the html page only makes the general page due: task3.html is still expected after
    // "-html" and gives way at "~".
    QTest::newRow("off the panel: the general page after a moment")
        << QStringList{u"+but_task3"_qs, u"+html"_qs, u"-html"_qs, u"~"_s}
        << QStringList{u"dat\\task3.html"_qs, u"dat\\task3.html"_qs, u"dat\\task3.html"_qs,
                       general};
    // Once the general page is back, entering the panel does not bring task4.html again.
    QTest::newRow("back to the panel under the button")
        << QStringList{u"+but_task4"_qs, u"-but_task4"_qs, u"~"_s, u"+tasks"_s, u"~"_s}
        << QStringList{u"dat\\task4.html"_qs, u"dat\\task4.html"_qs, general, general, general};
    QTest::newRow("elsewhere before any button: nothing")
        << QStringList{u"+tasks"_qs, u"+lb_choose"_qs, u"~"_s}
        << QStringList{general, general, general};
}

void TestMainMenu::pageUnderTheMouse()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, pages);
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == u"~") {
            if (frmMain()->GeneralPagePending())
                frmMain()->GeneralPageDue(); // the timer's own handler, without waiting
        } else {
            QWidget* widget = frmMain()->Screen()->FindControl(steps.at(i).mid(1));
            QVERIFY2(widget, qPrintable(steps.at(i)));
            steps.at(i).startsWith(u'+') ? Enter(widget) : Leave(widget);
        }
        QCOMPARE(PageShown(), pages.at(i));
    }
    QVERIFY(!frmMain()->GeneralPagePending());
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

// Qt gives the main Enter key and the keypad's one different codes, so each needs its own row.
void TestMainMenu::enterOpensTheFocusedTask_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter);
}

void TestMainMenu::enterOpensTheFocusedTask()
{
    QFETCH(int, key);
    QWidget* button = frmMain()->Screen()->FindControl(u"but_task2"_s);
    frmMain()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmMain()));
    button->setFocus(Qt::TabFocusReason);
    bool shown = false;
    WhenModal([&](TSkForm* form) {
        shown = form == frmTask2();
        form->CloseModal(1);
    });
    QTest::keyClick(button, Qt::Key(key));
    QVERIFY(!shown); // once the key press is over, as the hot keys open their tasks
    QCoreApplication::processEvents();
    QVERIFY(shown);
    QVERIFY(frmMain()->isVisible());
}

// Whatever follows the first asterisk must not change which screen opens: "task2*a*b" still leads
// to exercise 2.
void TestMainMenu::exerciseShownModally_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("task");
    QTest::newRow("task1") << "task1" << 1;
    QTest::newRow("task2 with parameters") << "task2*a*b" << 2;
    QTest::newRow("task3 with parameters") << "task3*x" << 3;
    QTest::newRow("task4") << "task4" << 4;
}

void TestMainMenu::exerciseShownModally()
{
    QFETCH(QString, command);
    QFETCH(int, task);
    const QList<TSkForm*> tasks = {frmTask1(), frmTask2(), frmTask3(), frmTask4()};
    TSkForm* expected = tasks.at(task - 1);
    // Exercise 3 starts afresh on every visit, exercise 4 with an empty running field.
    frmTask3()->Rules().setSeconds(77);
    frmTask4()->Field()->Model.Items.Add({5, 100, 0, 0}, 0, 3, QStringLiteral("1+2"), 0);
    const QString problem1 = frmTask1()->Rules().Expression({});
    bool menuHidden = false, running = false, shown = false;
    WhenModal([&](TSkForm* form) {
        shown = form == expected;
        menuHidden = !frmMain()->isVisible();
        // The clocks run once the window is active, which the platform may report a little later.
        const bool active = task < 3 || QTest::qWaitForWindowActive(form);
        running = !active ? false
                  : task == 3
                      ? frmTask3()->Timer()->isActive() && frmTask3()->Rules().Seconds() == 0
                  : task == 4 ? frmTask4()->Field()->ClockEnabled() &&
                                    frmTask4()->Field()->Model.Items.Count() == 0
                              : true;
        form->CloseModal(1);
    });

    frmMain()->Screen()->RunAction(command);

    QVERIFY(shown);
    QVERIFY(menuHidden);
    QVERIFY(running);
    QVERIFY(frmMain()->isVisible());
    QVERIFY(!expected->isVisible());
    QVERIFY(!frmTask3()->Timer()->isActive());
    QVERIFY(!frmTask4()->Field()->ClockEnabled());
    QCOMPARE(frmTask1()->Rules().Expression({}), problem1); // exercise 1 keeps its problem
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

void TestMainMenu::clocksStopWhenActive()
{
    frmTask3()->SetTimerEnabled(true);
    frmTask4()->Field()->SetClockEnabled(true);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(frmMain(), &activate);
    QVERIFY(!frmTask3()->Timer()->isActive());
    QVERIFY(!frmTask4()->Field()->ClockEnabled());
}

void TestMainMenu::screenOpensWhereTheMenuStands_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"task1", "task2", "task3", "task4", "worksheets", "stickers"})
        QTest::newRow(command) << command;
}

// Nothing jumps at a change of screen: the screen opens where the menu stands, and the menu comes
// back where the child left the screen.
void TestMainMenu::screenOpensWhereTheMenuStands()
{
    QFETCH(QString, command);
    const QPoint menuAt(140, 120), movedTo(170, 135);
    frmMain()->move(menuAt);
    QPoint openedAt;
    WhenModal([&](TSkForm* form) {
        openedAt = form->pos();
        form->move(movedTo); // dragged by the child
        form->CloseModal(1);
    });
    frmMain()->Screen()->RunAction(command);
    QCOMPARE(openedAt, menuAt);
    QCOMPARE(frmMain()->pos(), movedTo);
    QCOMPARE(Shown(m_fixture->platform), QStringList());
}

void TestMainMenu::focusFrameIsSeen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("«Звук» on the dark header") << "check_sound" << QColor(0xFF, 0xD1, 0x66);
    QTest::newRow("«Контраст» on the dark header") << "check_contrast" << QColor(0xFF, 0xD1, 0x66);
    QTest::newRow("«Кто играет?»") << "combo_player" << QColor(0xF4, 0xA2, 0x61);
}

// The focus shows as a frame of its own colour, thick enough to be seen from the child's seat.
void TestMainMenu::focusFrameIsSeen()
{
    QFETCH(QString, control);
    QFETCH(QColor, frame);
    QWidget* widget = frmMain()->Screen()->FindControl(control);
    QVERIFY(widget);
    frmMain()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmMain()));
    const auto framed = [&] {
        const QImage image = widget->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == frame.rgb();
        }
        return n;
    };
    frmMain()->Screen()->FindControl(u"but_task1"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(framed(), 0);
    widget->setFocus(Qt::TabFocusReason);
    // Three pixels all round, at the least.
    QVERIFY2(framed() >= 3 * (widget->width() + widget->height()),
             qPrintable(QString::number(framed())));
    frmMain()->Screen()->FindControl(u"but_task1"_s)->setFocus(Qt::TabFocusReason);
}

// A menu and a hint are read at the size of the controls they come from, not in the small
// default font.
void TestMainMenu::menusAndHintsReadAsControls()
{
    QMenu menu(frmTask3());
    menu.addAction(u"Пункт"_s);
    menu.ensurePolished();
    QVERIFY2(QFontInfo(menu.font()).pixelSize() >= 16,
             qPrintable(QString::number(QFontInfo(menu.font()).pixelSize())));
    frmTask3()->show();
    // The table is the screen's own control, made by the exercise rather than the builder.
    QWidget* table = frmTask3()->Table();
    QVERIFY(table);
    QToolTip::showText(table->mapToGlobal(QPoint(10, 10)), u"2·3 = 6"_s, table);
    // Read at once: a hint the pointer is not over goes soon.
    int tipSize = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            w->ensurePolished();
            tipSize = QFontInfo(w->font()).pixelSize();
        }
    }
    QVERIFY2(tipSize >= 16, qPrintable(QString::number(tipSize)));
    QToolTip::hideText();
    frmTask3()->hide();
}

SCREENS_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
