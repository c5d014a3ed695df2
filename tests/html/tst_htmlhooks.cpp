/*
 * Tests the HTML helper functions directly, with no widget created. Most tests come in pairs: Qt
 * Test calls the _data function first to fill a table, then runs its partner once per row, where
 * QFETCH reads the columns by name. Tests that need files build an HtmlFixture, fill its archive
 * with pack and its folder with writeDisk, and only then call the helper. The same name is often
 * put in both places, or asked for with the other kind of slash, so that the result shows where
 * the helper looked.
 */
#include "HtmlFixture.h"
#include "HtmlHooks.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The reads the viewer makes through the archive, without any widget.
class TestHtmlHooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imageType_data();
    void imageType();
    void imageFromArchiveOrDisk();
    void imageOfEachFormat_data();
    void imageOfEachFormat();
    void linkKind_data();
    void linkKind();
    void currentFile_data();
    void currentFile();
    void styleSheet_data();
    void styleSheet();
    void styleSheetLinks_data();
    void styleSheetLinks();
    void hugeLengths_data();
    void hugeLengths();
    void centeredLines();
};

void TestHtmlHooks::imageType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The enum travels as int, and QFETCH must name the same type as the column, so the reader
    // casts too.
    QTest::addColumn<int>("type");
    // The filler lifts the short signatures to the ten bytes the check needs: "BM" plus 8 is
    // exactly 10, "GIF89a" plus 8 is 14. The two rows with 9 and 10 bytes of gif hold that limit
    // from both sides.
    const QByteArray pad(8, 'x');
    QTest::newRow("gif 89") << QByteArray("GIF89a") + pad << int(THtmlImageType::Gif89);
    QTest::newRow("gif 87") << QByteArray("GIF87a") + pad << int(THtmlImageType::Gif87);
    // A GIF signature with another version than 89 is still a gif and counts as Gif87.
    QTest::newRow("gif other") << QByteArray("GIF8xa") + pad << int(THtmlImageType::Gif87);
    QTest::newRow("9 bytes of gif") << QByteArray("GIF89a123") << int(THtmlImageType::None);
    QTest::newRow("10 bytes of gif") << QByteArray("GIF89a1234") << int(THtmlImageType::Gif89);
    QTest::newRow("bitmap") << QByteArray("BM") + pad << int(THtmlImageType::Bmp);
    // The length is given by hand because the literal holds zero bytes; without it QByteArray
    // would stop at the first one and hand over 8 bytes, too few for a picture.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << int(THtmlImageType::Png);
    QTest::newRow("jpeg") << QByteArray("\xff\xd8\xff\xe0") + pad << int(THtmlImageType::Jpeg);
    QTest::newRow("text") << QByteArray("<html></html>") << int(THtmlImageType::None);
    QTest::newRow("empty") << QByteArray() << int(THtmlImageType::None);
}

void TestHtmlHooks::imageType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QCOMPARE(int(ImageTypeOf(bytes)), type);
}

void TestHtmlHooks::imageFromArchiveOrDisk()
{
    HtmlFixture f;
    // The archive names use backslashes while most lookups below use slashes, so the lookup has to
    // treat the two alike. The two copies of both.png differ in size, 3 by 2 against 5 by 5, and
    // the size read back tells which one was taken.
    f.pack({{u"img\\red.gif"_s, RedGif()}, {u"img\\both.png"_s, PngPicture({3, 2}, Qt::green)}});
    f.writeDisk(u"img/both.png"_s, PngPicture({5, 5}, Qt::blue));
    f.writeDisk(u"img/disk.png"_s, PngPicture({4, 1}, Qt::blue));
    // The signature is that of a PNG but the rest cannot be decoded. The loader must give a null
    // image here, as it does for a file that is not there.
    f.writeDisk(u"img/broken.png"_s, "\x89PNG\r\n\x1a\n garbage");

    const QImage gif = LoadHtmlImage(f.folder() + u"img/red.gif"_s);
    QCOMPARE(gif.size(), QSize(1, 1));
    QCOMPARE(QColor(gif.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(int(HtmlImageType(f.folder() + u"img/red.gif"_s)), int(THtmlImageType::Gif89));
    // The archive's copy wins over the disk's.
    QCOMPARE(LoadHtmlImage(f.folder() + u"img/both.png"_s).size(), QSize(3, 2));
    // A relative name with a backslash is looked up in the program folder, here on the disk since
    // the archive has no such entry.
    QCOMPARE(LoadHtmlImage(u"img\\disk.png"_s).size(), QSize(4, 1));
    QVERIFY(LoadHtmlImage(f.folder() + u"img/broken.png"_s).isNull());
    QVERIFY(LoadHtmlImage(f.folder() + u"img/none.png"_s).isNull());
    // The name ends in .gif, yet with no bytes to look at the type stays None: the extension is
    // not used as a substitute.
    QCOMPARE(int(HtmlImageType(u"img/none.gif"_s)), int(THtmlImageType::None));
    // A missing picture is no message: the page shows a placeholder.
    QVERIFY(f.platform.dialogs.entries().isEmpty());
}

void TestHtmlHooks::imageOfEachFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "a.png" << QByteArray("PNG");
    QTest::newRow("bitmap") << "a.bmp" << QByteArray("BMP");
    QTest::newRow("jpeg") << "a.jpg" << QByteArray("JPEG");
    // The bytes tell the format, not the name.
    QTest::newRow("bitmap named png") << "b.png" << QByteArray("BMP");
    QTest::newRow("png named jpg") << "b.jpg" << QByteArray("PNG");
}

void TestHtmlHooks::imageOfEachFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QImage image(QSize(6, 3), QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory by Qt, so the buffer has to be open for writing first. A
    // format Qt cannot write stops the row here and not at the load.
    QVERIFY(image.save(&buffer, format.constData()));
    HtmlFixture f;
    f.pack({{name, bytes}});
    // Only the size is compared, because JPEG is lossy and may not give back the exact blue.
    QCOMPARE(LoadHtmlImage(f.folder() + name).size(), QSize(6, 3));
}

void TestHtmlHooks::linkKind_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("kind");
    QTest::newRow("command") << "$next" << int(THtmlLinkKind::Command);
    // The dollar sign decides before the extension is looked at; otherwise this would be a page.
    QTest::newRow("command naming a page") << "$show*a.html" << int(THtmlLinkKind::Command);
    QTest::newRow("film") << "film.swf" << int(THtmlLinkKind::Flash);
    QTest::newRow("picture with anchor") << "pic/photo.jpg#x" << int(THtmlLinkKind::Picture);
    QTest::newRow("picture upper case") << "A.PNG" << int(THtmlLinkKind::Picture);
    QTest::newRow("gif") << "a.gif" << int(THtmlLinkKind::Picture);
    QTest::newRow("bmp") << "a.bmp" << int(THtmlLinkKind::Picture);
    QTest::newRow("jpeg is no picture link") << "a.jpeg" << int(THtmlLinkKind::Other);
    QTest::newRow("page with anchor") << "page2.html#part" << int(THtmlLinkKind::Page);
    QTest::newRow("htm") << "dat\\a.htm" << int(THtmlLinkKind::Page);
    // The anchor is cut off before the extension is taken, so the .jpg after # does not make this
    // a picture.
    QTest::newRow("extension of the file part only")
        << "page.html#pic.jpg" << int(THtmlLinkKind::Page);
    QTest::newRow("anchor alone") << "#top" << int(THtmlLinkKind::Anchor);
    // The dot belongs to a folder. Only what follows the last slash can give an extension, and
    // "readme" has none.
    QTest::newRow("dotted folder") << "v1.swf/readme" << int(THtmlLinkKind::Other);
    QTest::newRow("document") << "doc.pdf" << int(THtmlLinkKind::Other);
    // A scheme wins over the .html ending, so a web address is not loaded as a local page. The
    // drive path row below is the counterpart: the colon in "C:" must not be taken for a scheme.
    QTest::newRow("web page") << "http://example.org/a.html" << int(THtmlLinkKind::Other);
    QTest::newRow("mail") << "mailto:a@b.c" << int(THtmlLinkKind::Other);
    QTest::newRow("drive path page") << "C:\\Prog\\a.html" << int(THtmlLinkKind::Page);
}

void TestHtmlHooks::linkKind()
{
    QFETCH(QString, link);
    QFETCH(int, kind);
    QCOMPARE(int(LinkKindOf(link)), kind);
}

void TestHtmlHooks::currentFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("current"); // relative to the program folder
    QTest::newRow("first page") << "dat\\global.html"
                                << ""
                                << "dat/global.html";
    // The name is tried beside the previous page first: page2.html after dat/index.html gives
    // dat/page2.html.
    QTest::newRow("beside the previous page") << "page2.html"
                                              << "dat/index.html"
                                              << "dat/page2.html";
    // Beside dat/task1.html the name would mean dat/dat/global.html, which is not there, so it is
    // taken from the program folder instead.
    QTest::newRow("program folder fallback") << "dat\\global.html"
                                             << "dat/task1.html"
                                             << "dat/global.html";
    QTest::newRow("up a folder") << "../top.html"
                                 << "dat/index.html"
                                 << "top.html";
}

void TestHtmlHooks::currentFile()
{
    QFETCH(QString, name);
    QFETCH(QString, previous);
    QFETCH(QString, current);
    HtmlFixture f;
    // The previous pages, dat/index.html and dat/task1.html, are not packed: only their folder
    // matters, not whether they exist.
    f.pack({{u"dat\\global.html"_s, "g"}, {u"dat\\page2.html"_s, "p"}, {u"top.html"_s, "t"}});
    // An empty previous name must stay empty. With the folder put in front it would no longer
    // stand for "no page yet".
    const QString before = previous.isEmpty() ? QString() : f.folder() + previous;
    QCOMPARE(ResolveCurrentFile(name, before), f.folder() + current);
}

void TestHtmlHooks::styleSheet_data()
{
    QTest::addColumn<QString>("href"); // expanded against a page in dat/
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    // The packed sheet has a bare \n and the expected text \r\n, so the loader is expected to
    // change the line ends.
    QTest::newRow("beside the page") << "dat/css/page.css"
                                     << "p { color: red }\r\nb {}" << QStringList();
    // There is no css/main.css; the sheet is found by its bare file name in the program folder,
    // where the test writes main.css.
    QTest::newRow("program folder fallback") << "css/main.css"
                                             << "h1 { color: blue }" << QStringList();
    // The message names the bare file in the program folder, the last place tried, and not
    // dat/none.css. %1 stands for the fixture's folder, which does not exist yet while the table
    // is being filled.
    QTest::newRow("missing everywhere") << "dat/none.css"
                                        << "" << QStringList{u"Не найден файл \r\n%1none.css"_s};
}

void TestHtmlHooks::styleSheet()
{
    QFETCH(QString, href);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    HtmlFixture f;
    f.pack({{u"dat\\css\\page.css"_s, "p { color: red }\nb {}"}});
    f.writeDisk(u"main.css"_s, "h1 { color: blue }");
    QCOMPARE(LoadStyleSheet(f.folder() + href), text);
    for (QString& m : messages)
        m = m.arg(f.folder());
    // The whole list is compared, so the rows with no messages also prove that a successful load
    // opens no dialog.
    QCOMPARE(f.platform.dialogs.texts(), messages);
}

void TestHtmlHooks::styleSheetLinks_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("hrefs");
    QTest::newRow("plain") << "<link rel=\"stylesheet\" href=\"a.css\">" << QStringList{u"a.css"_s};
    QTest::newRow("any case, any order, no type")
        << "<LINK HREF='b.css' Rel=StyleSheet>" << QStringList{u"b.css"_s};
    QTest::newRow("two in page order") << "<link rel=stylesheet href=1.css><p><link "
                                          "href=\"2.css\" type=\"text/css\" rel=\"stylesheet\"/>"
                                       << QStringList{u"1.css"_s, u"2.css"_s};
    QTest::newRow("other rel") << "<link rel=\"icon\" href=\"i.png\">" << QStringList();
    QTest::newRow("no href") << "<link rel=\"stylesheet\">" << QStringList();
    // The tag name has to match as a whole; "linked" merely begins with it.
    QTest::newRow("not a link") << "<linked rel=stylesheet href=x.css>" << QStringList();
    // A tag that never reaches its > gives no link, although both attributes are complete.
    QTest::newRow("unclosed") << "<link rel=stylesheet href=x.css" << QStringList();
}

void TestHtmlHooks::styleSheetLinks()
{
    QFETCH(QString, html);
    QFETCH(QStringList, hrefs);
    QCOMPARE(StyleSheetLinks(html), hrefs);
}

void TestHtmlHooks::hugeLengths_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    // Numbers above 100000 come down to that limit, also when written with an exponent, and a
    // changed attribute is written back in double quotes.
    QTest::newRow("image size") << "<img width=9999999 height=\"1e9\">l"
                                << "<img width=\"100000\" height=\"100000\">l";
    // The limit works on the size of the number; sign and percent mark are kept, so -99999999
    // becomes -100000.
    QTest::newRow("negative, percent, single quotes")
        << "<table cellspacing='-99999999' width=9999999%>"
        << "<table cellspacing=\"-100000\" width=\"100000%\">";
    // A < ends the tag just as > would. It stays in the output, after the rewritten attribute.
    QTest::newRow("number at the front, tag cut short by <") << "<img height=9999999<(/a>"
                                                             << "<img height=\"100000\"<(/a>";
    // With no closing quote the value runs to the end of the text. It is closed there, and the >
    // it swallowed is escaped.
    QTest::newRow("quote left open runs past >") << "<img width=\"99999999 src=x>l"
                                                 << "<img width=\"100000 src=x&gt;l\"";
    // Both references stand for the digit 9, so the value is 9999999 once decoded. Checking the
    // raw text alone would miss it.
    QTest::newRow("character references") << "<img height=&#57;&#x39;99999>"
                                          << "<img height=\"100000\">";
    // The digits after # are a colour and not a length, however many there are.
    QTest::newRow("style attribute keeps colours")
        << "<p style=\"line-height:9999999px; color:#1234567\">"
        << "<p style=\"line-height:100000px; color:#1234567\">";
    QTest::newRow("style element, not the text")
        << "<style>td { padding: 0 9999999px }</style><p>9999999 width=9999999</p>"
        << "<style>td { padding: 0 100000px }</style><p>9999999 width=9999999</p>";
    // Eight open levels are the most that is kept. In the next row the ninth and tenth table tags
    // go, together with their own end tags, while rows, cells and text stay. The last end tag
    // closes the eighth level and is kept.
    const QString eight = u"<table><tr><td>"_s.repeated(8);
    QTest::newRow("tables below eight levels")
        << eight + u"<TABLE border=1><tr><td><table><tr><td>x</table></td></tr></table>y</table>"_s
        << eight + u"<tr><td><tr><td>x</td></tr>y</table>"_s;
    // Each of these must come back unchanged: digits in links, titles and text, a comment, a value
    // exactly at the limit, a url in a style, and an end tag.
    const QStringList untouched = {
        u"<a href=\"12345678.html\" title=\"1234567\">1234567</a>"_s,
        u"<!-- <img width=9999999> -->"_s,
        u"<img width=640 height=100000>"_s,
        u"<p style=\"background: url(9999999.png)\">"_s,
        u"</td width=9999999>"_s,
    };
    for (const QString& html : untouched)
        QTest::newRow(qPrintable(u"kept: "_s + html)) << html << html;
}

void TestHtmlHooks::hugeLengths()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(ClampHtmlLengths(html), expected);
}

void TestHtmlHooks::centeredLines()
{
    // An empty alignment falls back to center.
    const QStringList lines = CenteredLines(QStringLiteral("<b>5</b>"), QString());
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td>"
                                      "<div align=\"center\">"));
    QCOMPARE(lines[1], QStringLiteral("<b>5</b>"));
    QCOMPARE(lines[2], QStringLiteral("</div></td></tr></table>"));
    QVERIFY(CenteredLines(u"x"_s, u"right"_s)[0].endsWith(u"<div align=\"right\">"_s));
    // The alignment goes into an attribute, so quotes and angle brackets in it are escaped; a bare
    // quote would end the attribute early.
    QVERIFY(CenteredLines(u"x"_s, u"a\"><b"_s)[0].endsWith(u"<div align=\"a&quot;&gt;&lt;b\">"_s));
}

// This main creates a QCoreApplication, which is enough for QImage and files but would not do for
// widgets.
QTEST_GUILESS_MAIN(TestHtmlHooks)
#include "tst_htmlhooks.moc"
