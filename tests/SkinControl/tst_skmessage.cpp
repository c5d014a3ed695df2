// The message box, the page frame, the busy cursor and the crash report.
#include "CrashReport.h"
#include "ScreenFixture.h"
#include "skMessage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

// Checks the text and appearance of message boxes, the lines put around an HTML page, the override
// cursor and the crash report. A box appears in one of two ways: as a recorded plain dialog, or as
// a modal screen when struct_message.txt is in the program folder. ShowMessageBox blocks while the
// modal screen is open, so those tests queue a callback beforehand that inspects the box, copies
// what they need and closes it. The assertions on the copies run after the call returns.
class TestSkMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainBox();
    void builtBox();
    void boxFitsTextOverItsScreen_data();
    void boxFitsTextOverItsScreen();
    void htmlFrame();
    void busyCursor();
    void crashReport();
};

void TestSkMessage::plainBox()
{
    ScopedPlatform p;
    // No struct_message.txt is written here, so the text goes to the recorded dialogs, with #13#10
    // turned into a real line break.
    ShowMessageBox(u"Первая#13#10вторая#13#10третья"_s);
    QCOMPARE(p.dialogs.texts(), QStringList{u"Первая\r\nвторая\r\nтретья"_s});
}

void TestSkMessage::builtBox()
{
    // With struct_message.txt the box is a screen of its own, shown modally.
    ScopedPlatform p;
    QFile source(QStringLiteral(TRAINER_TEST_DATA "/../../content/struct_message.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    Screen::Write(p, u"struct_message.txt"_s, QString::fromUtf8(source.readAll()));
    // With the skin it names: a missing one would be an error of the screen.
    QDir().mkpath(p.system.programFolder() + u"skins"_s);
    // QFile::copy does not create folders, hence the mkpath before it.
    QVERIFY(QFile::copy(QStringLiteral(TRAINER_TEST_DATA "/../../content/skins/trainer.qss"),
                        p.system.programFolder() + u"skins/trainer.qss"_s));
    QString shown;
    bool buttonVisible = false;
    // The zero timer fires inside the modal box's own event loop. The locals captured by reference
    // stay alive because ShowMessageBox has not returned yet.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        shown = box->findChild<QLabel*>(u"label_messge"_s)->text();
        QWidget* ok = box->findChild<QWidget*>(u"ok"_s);
        // A widget can count as visible while lying outside its window, so the button's rectangle
        // is checked against the box as well.
        buttonVisible = ok->isVisible() && box->rect().contains(ok->geometry());
        // Closing comes last, after the widgets are read; without this key press the box would
        // stay open and the test would hang.
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessageBox(u"Раз#13#10два"_s);
    // The label gets a bare line feed where the plain dialog keeps both characters.
    QCOMPARE(shown, u"Раз\nдва"_s);
    QVERIFY(buttonVisible);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join(QLatin1Char('\n'))));
}

void TestSkMessage::boxFitsTextOverItsScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one word") << u"Молодец!"_s;
    QTest::newRow("long lines")
        << QString(u"Ты нашёл все числа, которые можно получить. "_s).repeated(8);
    QTest::newRow("many lines") << u"1#13#102#13#103#13#104#13#105#13#106#13#107#13#108"_s;
}

void TestSkMessage::boxFitsTextOverItsScreen()
{
    // Over the middle of the screen that raised it, as high as its text and no higher.
    QFETCH(QString, text);
    ScopedPlatform p;
    QFile source(QStringLiteral(TRAINER_TEST_DATA "/../../content/struct_message.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    Screen::Write(p, u"struct_message.txt"_s, QString::fromUtf8(source.readAll()));
    QWidget owner;
    owner.setGeometry(60, 50, 700, 500);
    owner.show();
    // The box is centred over the active window, so the owner has to be active before the message
    // is raised.
    QApplication::setActiveWindow(&owner);
    QRect box;
    QRect label;
    QRect needed;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto* l = dialog->findChild<QLabel*>(u"label_messge"_s);
        box = dialog->frameGeometry();
        label = l->geometry();
        // Measures the text wrapped at the label's actual width. The zero height sets no limit, as
        // the returned rectangle grows with the lines.
        needed = QFontMetrics(l->font()).boundingRect(
            QRect(0, 0, label.width(), 0), int(Qt::TextWordWrap | l->alignment()), l->text());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ShowMessageBox(text);
    // Two pixels in total allow for rounding when the sizes are halved.
    QVERIFY((box.center() - owner.frameGeometry().center()).manhattanLength() <= 2);
    // The lower bound catches clipped text, and the upper one a box much too high for it; 30
    // pixels of slack are allowed.
    QVERIFY2(label.height() >= needed.height() && label.height() <= needed.height() + 30,
             qPrintable(u"%1 for %2"_s.arg(label.height()).arg(needed.height())));
    // A word too long to wrap would make the text wider than its label.
    QVERIFY(needed.width() <= label.width());
}

void TestSkMessage::htmlFrame()
{
    QStringList lines{u"<p>x</p>"_s};
    // The empty second argument still leaves its space in the body tag.
    OpenHtmlPage(lines, u""_s);
    CloseHtmlPage(lines);
    QCOMPARE(lines, (QStringList{u"<html>"_s, u"<head></head>"_s, u"<body >"_s, u"<p>x</p>"_s,
                                 u"</body>"_s, u"</html>"_s}));
}

void TestSkMessage::busyCursor()
{
    // Qt keeps override cursors on a stack. With one already set, BusyCursor(false) must remove
    // both, not just its own.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    BusyCursor(true);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BusyCursor(false);
    QVERIFY(!QApplication::overrideCursor());
}

void TestSkMessage::crashReport()
{
    ScopedPlatform p; // the clock says 14:05:09
    const QString file = CrashReport(TError(u"Ошибка деления"_s));
    QCOMPARE(QFileInfo(file).fileName(), u"AV_14.05.09.jpg"_s);
    // A prefix check, so the file may also lie in a subfolder of the program folder.
    QVERIFY(QFileInfo(file).absolutePath().startsWith(
        QFileInfo(p.system.programFolder()).absolutePath()));
    const QStringList expected = {
        u"Ошибка деления"_s,
        u""_s,
        u"Если вы видите это окно:"_s,
        u"1. Перезапустите программу."_s,
        u"2. Повторите те действия которые привели к ошибке."_s,
        u"3. Запишите все шаги подробно (желательно делая скриншоты)"_s,
        u""_s,
        u"Создан файл: "_s + file,
    };
    // The whole report is a single error dialog, its lines joined by CR LF and ending with the
    // path that was returned.
    QCOMPARE(p.dialogs.texts(RecordingDialogs::Kind::Error), QStringList{expected.join(u"\r\n"_s)});
}

SK_TEST_MAIN(TestSkMessage)
#include "tst_skmessage.moc"
