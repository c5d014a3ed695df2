// The message box, the page frame, the busy cursor and the crash report.
#include "CrashReport.h"
#include "ScreenFixture.h"
#include "skMessage.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

class TestSkMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainBox();
    void builtBox();
    void htmlFrame();
    void busyCursor();
    void crashReport();
};

void TestSkMessage::plainBox()
{
    ScopedPlatform p;
    ShowMessageBox("Первая#13#10вторая#13#10третья");
    QCOMPARE(p.dialogs.texts(), QStringList{"Первая\r\nвторая\r\nтретья"});
}

void TestSkMessage::builtBox()
{
    // With struct_message.txt the box is a screen of its own, shown modally.
    ScopedPlatform p;
    QFile source(QStringLiteral(TRAINER_TEST_DATA "/../../content/struct_message.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    Screen::Write(p, "struct_message.txt", QString::fromUtf8(source.readAll()));
    QString shown;
    bool buttonVisible = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        shown = box->findChild<QLabel*>("label_messge")->text();
        QWidget* ok = box->findChild<QWidget*>("ok");
        buttonVisible = ok->isVisible() && box->rect().contains(ok->geometry());
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessageBox("Раз#13#10два");
    QCOMPARE(shown, QString("Раз\nдва"));
    QVERIFY(buttonVisible);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(p.dialogs.texts().isEmpty(), qPrintable(p.dialogs.texts().join('\n')));
}

void TestSkMessage::htmlFrame()
{
    QStringList lines{"<p>x</p>"};
    OpenHtmlPage(lines, "");
    CloseHtmlPage(lines);
    QCOMPARE(lines,
             (QStringList{"<html>", "<head></head>", "<body >", "<p>x</p>", "</body>", "</html>"}));
}

void TestSkMessage::busyCursor()
{
    QApplication::setOverrideCursor(Qt::CrossCursor);
    BusyCursor(true);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BusyCursor(false);
    QVERIFY(!QApplication::overrideCursor());
}

void TestSkMessage::crashReport()
{
    ScopedPlatform p; // the clock says 14:05:09
    const QString file = CrashReport(TError("Ошибка деления"));
    QCOMPARE(QFileInfo(file).fileName(), QString("AV_14.05.09.jpg"));
    QVERIFY(QFileInfo(file).absolutePath().startsWith(
        QFileInfo(p.system.programFolder()).absolutePath()));
    const QStringList expected = {
        "Ошибка деления",
        "",
        "Если вы видите это окно:",
        "1. Перезапустите программу.",
        "2. Повторите те действия которые привели к ошибке.",
        "3. Запишите все шаги подробно (желательно делая скриншоты)",
        "",
        "Создан файл: " + file,
    };
    QCOMPARE(p.dialogs.texts(RecordingDialogs::Kind::Error), QStringList{expected.join("\r\n")});
}

SK_TEST_MAIN(TestSkMessage)
#include "tst_skmessage.moc"
