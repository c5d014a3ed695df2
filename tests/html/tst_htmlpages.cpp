#include "HtmlViewer.h"
#include "PlatformStubs.h"
#include "TSkHtml.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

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
        QTest::newRow(name) << u"dat\\%1.html"_s.arg(QLatin1StringView(name));
}

void TestHtmlPages::page()
{
    QFETCH(QString, name);
    const QString content = QString::fromUtf8(TRAINER_CONTENT);
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    TSkHtml panel;
    panel.resize(520, 460);
    panel.show();
    panel.LoadFile(name);
    THtmlViewer& viewer = *panel.Viewer;
    QVERIFY(!viewer.title().isEmpty());
    QVERIFY2(platform.dialogs.entries().isEmpty(),
             qPrintable(platform.dialogs.texts().join(QLatin1Char('|'))));
    // The style sheet is there: headings take its colour.
    QVERIFY(viewer.document()->defaultStyleSheet().contains(u"h1"_s));

    QFile file(content + QLatin1Char('/') +
               QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QVERIFY(file.open(QIODevice::ReadOnly));
    static const QRegularExpression img(u"<img src=\"([^\"]+)\""_s);
    for (auto it = img.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString src = it.next().captured(1);
        const QImage image =
            viewer.document()->resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(src));
    }

    const QString out = qEnvironmentVariable("TRAINER_PAGES_PNG");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        panel.grab().save(out + QLatin1Char('/') + QFileInfo(file).baseName() + u".png"_s);
    }
}

QTEST_MAIN(TestHtmlPages)
#include "tst_htmlpages.moc"
