#include "HtmlViewer.h"
#include "PlatformStubs.h"
#include "TSkHtml.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

// The pages the program ships, in the panel: each loads with its title, its style sheet and
// every picture.
// With TRAINER_PAGES_PNG set to a folder, each page is also saved there as it looks.
class TestHtmlPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void page_data();
    void page();
};

void TestHtmlPages::page_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"global", "task1", "task2", "task3", "task4"})
        QTest::newRow(name) << QStringLiteral("dat\\%1.html").arg(name);
}

void TestHtmlPages::page()
{
    QFETCH(QString, name);
    ScopedPlatform platform;
    platform.system.setProgramFolder(TRAINER_CONTENT);
    TSkHtml panel;
    panel.resize(520, 460);
    panel.show();
    panel.LoadFile(name);
    THtmlViewer& viewer = *panel.Viewer;
    QVERIFY(!viewer.title().isEmpty());
    QVERIFY2(platform.dialogs.entries().isEmpty(), qPrintable(platform.dialogs.texts().join('|')));
    // The style sheet is there: headings take its colour.
    QVERIFY(viewer.document()->defaultStyleSheet().contains("h1"));

    QFile file(QString(TRAINER_CONTENT) + "/" + QString(name).replace('\\', '/'));
    QVERIFY(file.open(QIODevice::ReadOnly));
    static const QRegularExpression img("<img src=\"([^\"]+)\"");
    for (auto it = img.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString src = it.next().captured(1);
        const QImage image =
            viewer.document()->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(src));
    }

    const QString out = qEnvironmentVariable("TRAINER_PAGES_PNG");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        panel.grab().save(out + "/" + QFileInfo(file).baseName() + ".png");
    }
}

QTEST_MAIN(TestHtmlPages)
#include "tst_htmlpages.moc"
