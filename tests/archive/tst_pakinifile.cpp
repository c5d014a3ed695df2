/*
 * Packs a set of small texts and pictures into one archive in a temporary folder, then reads them
 * back through TPakIniFile, LoadText and LoadPicture. initTestCase builds and opens that archive
 * once, and cleanupTestCase closes it, so the tests that read files depend on what it packed. The
 * parse and badLines tests need no archive, since they hand their text straight to SetText. Each
 * test is a pair: the _data function fills a table of inputs and expected results, and its partner
 * runs once per row. Dialogs are recorded by m_platform rather than shown, and its list is emptied
 * between rows.
 */
#include "ArchiveFixture.h"
#include "Cp1251.h"
#include "Errors.h"
#include "LoadPicture.h"
#include "PakIniFile.h"
#include "PakWriter.h"
#include "PlatformStubs.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

namespace {

// Encodes a plain dark green picture in the given format, 4 x 3 unless told otherwise. A missing
// or failing encoder ends the whole program through qFatal, because no test could run on an empty
// picture.
QByteArray encodeImage(const char* format, QSize size = QSize(4, 3))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qFatal("cannot encode %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// A 1x1 GIF: Qt has a reader for it but no writer.
const QByteArray Gif =
    QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c"
                        "00000000010001000002024401003b");

} // namespace

class TestPakIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after each row, so the dialog texts that loadFromPack compares come from
    // that row alone.
    void cleanup() { m_platform.dialogs.clear(); }

    void parse_data();
    void parse();
    void badLines_data();
    void badLines();
    void loadFromPack_data();
    void loadFromPack();
    void loadText_data();
    void loadText();
    void loadPicture_data();
    void loadPicture();
    void loadPictureAtSize_data();
    void loadPictureAtSize();

private:
    // Holds the archive file for the whole run. The folder is deleted with the test object, which
    // is after cleanupTestCase has closed the archive.
    QTemporaryDir m_dir;
    ScopedPlatform m_platform;
};

// A failed check in here makes Qt Test skip the test functions, so they may take an open archive
// for granted.
void TestPakIniFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QByteArray jpeg = encodeImage("JPG");
    const QByteArray bmp = encodeImage("BMP");
    const QByteArray png = encodeImage("PNG");
    // 4200 x 4200 x 4 bytes is past the 64 MB a picture may take, though it packs small.
    const QByteArray hugePng = encodeImage("PNG", QSize(4200, 4200));
    // Both ini files hold this text, once as Windows-1251 and once as UTF-8 behind a byte order
    // mark, so loadFromPack can expect the same value from either.
    const QByteArray structure = "[Кнопка]\r\nЦвет = красный\r\n";
    bool ok = false;
    // The flag at the end of an entry asks for scrambling. nul.txt gives its length of 7 by hand,
    // because a plain literal would stop at the zero byte and the "c\nd" behind it would never be
    // packed. Several names disagree with their contents on purpose, such as png.jpg and gif.bmp.
    // cut.png keeps the first half of a good PNG, so its signature is right but its data runs out.
    const std::vector<PakInput> files = {
        {QStringLiteral("cp1251.txt"), EncodeCp1251(QString::fromUtf8(structure), &ok), true},
        {QStringLiteral("utf8bom.txt"), "\xEF\xBB\xBF" + structure, false},
        {QStringLiteral("text.txt"), "Привет, %s!\nИтог: %S\n", false},
        {QStringLiteral("lines.txt"), "a\r\rb\n\rc\r\nd", false},
        {QStringLiteral("nul.txt"), QByteArray("a\nb\0c\nd", 7), false},
        {QStringLiteral("pic.jpg"), jpeg, false},
        {QStringLiteral("pic.jpeg"), jpeg, false},
        {QStringLiteral("noext"), jpeg, false},
        {QStringLiteral("pic.bmp"), bmp, true},
        {QStringLiteral("jpeg.bmp"), jpeg, false},
        {QStringLiteral("anim.gif"), Gif, false},
        {QStringLiteral("png.jpg"), png, false},
        {QStringLiteral("pic.png"), png, true},
        {QStringLiteral("gif.bmp"), Gif, false},
        {QStringLiteral("text.jpg"), "not a picture", false},
        {QStringLiteral("cut.png"), png.left(png.size() / 2), false},
        {QStringLiteral("huge.png"), hugePng, false},
        {QStringLiteral("big.jpg"), encodeImage("JPG", QSize(400, 300)), false},
        {QStringLiteral("big.png"), encodeImage("PNG", QSize(400, 300)), true},
        {QStringLiteral("big.bmp"), encodeImage("BMP", QSize(400, 300)), false},
        {QStringLiteral("line.png"), encodeImage("PNG", QSize(4000, 1)), false},
    };
    QByteArray bytes;
    QString error;
    QVERIFY2(BuildArchive(files, bytes, &error), qPrintable(error));
    QVERIFY(OpenArchive(write(m_dir.filePath(QStringLiteral("interface.dat")), bytes)));
}

void TestPakIniFile::cleanupTestCase()
{
    CloseArchive();
}

// The columns sections, keys and values hold the lists expected from ReadSections, ReadSection and
// ReadSectionValues, while key and value are for ReadString. Names are often looked up in another
// case than the text has, as matching must ignore it.
void TestPakIniFile::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("section"); // the one looked into
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "-" when the default comes back

    using L = QStringList;
    QTest::newRow("spaces in the header")
        << QStringLiteral("[  main form ]\nk=v") << L{QStringLiteral("main form")}
        << QStringLiteral("MAIN FORM") << L{QStringLiteral("k")} << L{QStringLiteral("k=v")}
        << QStringLiteral("K") << "v";
    // Control characters count as blanks at both ends of a line and around the equals sign: U+0001
    // after the header and U+0002 before the key both go. The space inside "v v" stays.
    QTest::newRow("blanks and controls trimmed")
        << QStringLiteral("\t [s] \x01\r\n \x02k \t=\t v v \t") << L{QStringLiteral("s")}
        << QStringLiteral("s") << L{QStringLiteral("k")} << L{QStringLiteral("k=v v")}
        << QStringLiteral("k") << "v v";
    QTest::newRow("second equals sign in the value")
        << QStringLiteral("[s]\na = b=c") << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{QStringLiteral("a")} << L{QStringLiteral("a=b=c")} << QStringLiteral("a") << "b=c";
    // The second comment is indented, so blanks have to be trimmed before the semicolon is looked
    // for.
    QTest::newRow("comment with an equals sign")
        << QStringLiteral("[s]\n;k=v\n  ;j=w") << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{} << L{} << QStringLiteral("k") << "-";
    // Nothing is kept until a good header is met, so k=1 is lost along with the broken header
    // above it.
    QTest::newRow("open bracket before the first section ignored")
        << QStringLiteral("[broken\nk=1\n[s]\nj=2") << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{QStringLiteral("j")} << L{QStringLiteral("j=2")} << QStringLiteral("k") << "-";
    // Without its closing bracket the line opens no section, and k=1 after it still belongs to s.
    // ReadSection lists such a line as an empty name, and ReadSectionValues gives its text with no
    // equals sign added.
    QTest::newRow("open bracket inside a section kept as a line")
        << QStringLiteral("[s]\n[broken\nk=1") << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{QStringLiteral(""), QStringLiteral("k")}
        << L{QStringLiteral("[broken"), QStringLiteral("k=1")} << QStringLiteral("[broken") << "-";
    QTest::newRow("line without equals has no value")
        << "[s]\nplain words\n"
        << L{QStringLiteral("s")} << QStringLiteral("s") << L{QStringLiteral("")}
        << L{QStringLiteral("plain words")} << QStringLiteral("plain words") << "-";
    // Both headers are listed, but a lookup reads the last section of that name alone. The two are
    // not merged: old=1 from the first one is missing from the expected values.
    QTest::newRow("later section of a name wins")
        << QStringLiteral("[s]\nk=1\nold=1\n[S]\nk=2")
        << L{QStringLiteral("s"), QStringLiteral("S")} << QStringLiteral("s")
        << L{QStringLiteral("k")} << L{QStringLiteral("k=2")} << QStringLiteral("k") << "2";
    // Unlike sections of one name, repeated keys are both listed, in the order and case of the
    // text. It is ReadString that picks the last one.
    QTest::newRow("later key of a name wins")
        << QStringLiteral("[s]\nk=1\nK = 2") << L{QStringLiteral("s")} << QStringLiteral("S")
        << L{QStringLiteral("k"), QStringLiteral("K")}
        << L{QStringLiteral("k=1"), QStringLiteral("K=2")} << QStringLiteral("k") << "2";
    QTest::newRow("cyrillic names in any case")
        << QStringLiteral("[Кнопка]\nЦвет=Красный") << L{QStringLiteral("Кнопка")}
        << QStringLiteral("КНОПКА") << L{QStringLiteral("Цвет")}
        << L{QStringLiteral("Цвет=Красный")} << "цвет"
        << "Красный";
    QTest::newRow("quotes kept") << QStringLiteral("[s]\nk=\"a b\"") << L{QStringLiteral("s")}
                                 << QStringLiteral("s") << L{QStringLiteral("k")}
                                 << L{QStringLiteral("k=\"a b\"")} << "k"
                                 << "\"a b\"";
    // Section a has no lines but is still listed. Asking for c, which does not exist, has to empty
    // the caller's list and return the default.
    QTest::newRow("empty section and missing section")
        << QStringLiteral("[a]\n[b]\nk=v") << L{QStringLiteral("a"), QStringLiteral("b")}
        << QStringLiteral("c") << L{} << L{} << QStringLiteral("k") << "-";
    // LF followed by CR is two line ends, not one. The empty line between k=1 and j=2 must leave
    // no empty key in the list.
    QTest::newRow("CR, LF and CR LF all end lines")
        << "[s]\rk=1\n\rj=2\r\n"
        << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{QStringLiteral("k"), QStringLiteral("j")}
        << L{QStringLiteral("k=1"), QStringLiteral("j=2")} << QStringLiteral("j") << "2";
    QTest::newRow("NUL ends the text")
        << QStringLiteral("[s]\nk=1") + QChar(0) + QStringLiteral("\nj=2") << L{QStringLiteral("s")}
        << QStringLiteral("s") << L{QStringLiteral("k")} << L{QStringLiteral("k=1")}
        << QStringLiteral("j") << "-";
    // QString::trimmed would strip U+00A0, so the parser needs a narrower idea of a blank than Qt
    // has.
    QTest::newRow("no-break space is text")
        << QStringLiteral("[s]\nk=\u00a0v\u00a0") << L{QStringLiteral("s")} << QStringLiteral("s")
        << L{QStringLiteral("k")} << L{QStringLiteral("k=\u00a0v\u00a0")} << "k"
        << QStringLiteral("\u00a0v\u00a0");
    QTest::newRow("empty brackets name a section")
        << QStringLiteral("[]\nk=v") << L{QStringLiteral("")} << QStringLiteral("")
        << L{QStringLiteral("k")} << L{QStringLiteral("k=v")} << QStringLiteral("k") << "v";
}

void TestPakIniFile::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, sections);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QString, key);
    QFETCH(QString, value);

    TPakIniFile ini;
    ini.SetText(QStringLiteral("[stale]\nx=y")); // replaced, not added to
    ini.SetText(text);
    // The list starts with an entry in it and is then used for three calls in a row, so each call
    // must replace its contents and not append.
    QStringList list{QStringLiteral("left over")};
    ini.ReadSections(list);
    QCOMPARE(list, sections);
    ini.ReadSection(section, list);
    QCOMPARE(list, keys);
    ini.ReadSectionValues(section, list);
    QCOMPARE(list, values);
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("-")), value);
    // The expected answer is worked out from the sections column: it is true when that list has
    // the name in any case, so only the row asking for c expects false.
    QCOMPARE(ini.SectionExists(section), sections.contains(section, Qt::CaseInsensitive));
}

void TestPakIniFile::badLines_data()
{
    // Each as "line:section:text"; the reading stays as the table above shows.
    QTest::addColumn<QString>("text");
    // Line numbers start at 1. The middle part is the section the line was met in, and is empty
    // before the first header.
    QTest::addColumn<QStringList>("bad");
    QTest::newRow("sections, keys, comments and blanks are all good")
        << QStringLiteral("; head\n\n[s]\n  k = v\n;x\n[]\nj=\n") << QStringList{};
    // The unclosed header is reported under a, the section still open at that point, and j=2 after
    // it is an ordinary key of a.
    QTest::newRow("section without ]")
        << QStringLiteral("[a]\nk=1\n[b\nj=2") << QStringList{QStringLiteral("3:a:[b")};
    // A header counts only when the bracket ends the line. Even a comment behind it makes the line
    // bad.
    QTest::newRow("text after ]") << QStringLiteral("[a]\n[b] ; note\n")
                                  << QStringList{QStringLiteral("2:a:[b] ; note")};
    QTest::newRow("before the first section, with or without =")
        << QStringLiteral("[b\nk=1\n[s]")
        << QStringList{QStringLiteral("1::[b"), QStringLiteral("2::k=1")};
    QTest::newRow("no = and no name, counted over CR LF, CR and LF")
        << QStringLiteral("[s]\r\nplain words\r=v\n  \t ")
        << QStringList{QStringLiteral("2:s:plain words"), QStringLiteral("3:s:=v")};
}

void TestPakIniFile::badLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, bad);
    TPakIniFile ini;
    // Leaves one bad line behind, which the next SetText has to forget.
    ini.SetText(QStringLiteral("[s]\nstale"));
    ini.SetText(text);
    QStringList found;
    // The section and the text go into a single arg call, which fills both places in one pass, so
    // a percent mark inside the section is not taken for a place to fill.
    for (const TPakIniFile::BadLine& line : ini.BadLines())
        found << QStringLiteral("%1:%2:%3").arg(line.line).arg(line.section, line.text);
    QCOMPARE(found, bad);
}

void TestPakIniFile::loadFromPack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("shown");

    // The name is packed in small letters and asked for in capitals, so this row also covers
    // finding an entry in any case.
    QTest::newRow("Windows-1251, scrambled") << "CP1251.txt"
                                             << "красный" << QStringList();
    QTest::newRow("UTF-8 with BOM") << "utf8bom.txt"
                                    << "красный" << QStringList();
    // A missing file shows one message and leaves an object that can still be read: FileName gives
    // the name asked for, and ReadString gives the default.
    QTest::newRow("missing") << "missing.txt"
                             << "-"
                             << QStringList{QStringLiteral("Не найден файл \r\nmissing.txt")};
}

void TestPakIniFile::loadFromPack()
{
    QFETCH(QString, file);
    QFETCH(QString, value);
    QFETCH(QStringList, shown);

    const TPakIniFile ini(file);
    QCOMPARE(ini.FileName(), file);
    QCOMPARE(ini.ReadString(QStringLiteral("кнопка"), QStringLiteral("ЦВЕТ"), QStringLiteral("-")),
             value);
    QCOMPARE(m_platform.dialogs.texts(), shown);
}

void TestPakIniFile::loadText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");

    QTest::newRow("replaced in either case") << "text.txt"
                                             << "Петя"
                                             << "Привет, Петя!\r\nИтог: Петя\r\n";
    // An empty replacement means the marks are left alone, not deleted.
    QTest::newRow("no replacement keeps %s") << "text.txt"
                                             << ""
                                             << "Привет, %s!\r\nИтог: %S\r\n";
    // The six lines of "a\r\rb\n\rc\r\nd" are a, empty, b, empty, c and d. Each comes back with CR
    // LF, including d, which had no line end of its own.
    QTest::newRow("line ends made CR LF") << "lines.txt"
                                          << ""
                                          << "a\r\n\r\nb\r\n\r\nc\r\nd\r\n";
    QTest::newRow("NUL ends the text") << "nul.txt"
                                       << ""
                                       << "a\r\nb\r\n";
    QTest::newRow("missing gives empty") << "missing.txt"
                                         << "x"
                                         << "";
}

void TestPakIniFile::loadText()
{
    QFETCH(QString, file);
    QFETCH(QString, replacement);
    QFETCH(QString, text);

    QCOMPARE(LoadText(file, replacement), text);
}

void TestPakIniFile::loadPicture_data()
{
    QTest::addColumn<QString>("file");
    // A default QSize is -1 x -1, which isEmpty reports as true, so it can stand for a refusal.
    QTest::addColumn<QSize>("size"); // empty when the picture must be refused

    const QSize picture(4, 3);
    QTest::newRow("JPEG named .JPG") << "PIC.JPG" << picture;
    QTest::newRow("JPEG named .jpeg") << "pic.jpeg" << picture;
    QTest::newRow("JPEG without an extension") << "noext" << picture;
    QTest::newRow("scrambled bitmap named .BMP") << "Pic.BMP" << picture;
    QTest::newRow("PNG named .png") << "pic.png" << picture;
    // The first bytes decide, not the name.
    QTest::newRow("JPEG named .bmp") << "jpeg.bmp" << picture;
    QTest::newRow("PNG named .jpg") << "png.jpg" << picture;
    QTest::newRow("GIF named .gif") << "anim.gif" << QSize(1, 1);
    QTest::newRow("GIF named .bmp") << "gif.bmp" << QSize(1, 1);
    QTest::newRow("text named .jpg") << "text.jpg" << QSize();
    QTest::newRow("PNG cut in half") << "cut.png" << QSize();
    QTest::newRow("PNG too large to unpack") << "huge.png" << QSize();
    QTest::newRow("missing") << "missing.jpg" << QSize();
}

void TestPakIniFile::loadPicture()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);

    // Either way out is checked against the row: a picture returned where none is expected fails,
    // and so does a TError where a size is expected. The error must also name the file just as the
    // caller wrote it.
    try {
        const QImage image = LoadPicture(file);
        QVERIFY2(!size.isEmpty(), "a picture that must be refused loaded");
        QCOMPARE(image.size(), size);
    } catch (const TError& e) {
        QVERIFY2(size.isEmpty(), qPrintable(e.message()));
        QVERIFY(e.message().contains(file));
    }
}

void TestPakIniFile::loadPictureAtSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("largest");
    QTest::addColumn<QSize>("size");

    // The picture shrinks until both sides fit and keeps its shape: 400 x 300 within 100 x 100 is
    // divided by 4, giving 100 x 75.
    QTest::newRow("JPEG decoded smaller") << "big.jpg" << QSize(100, 100) << QSize(100, 75);
    QTest::newRow("PNG decoded smaller") << "big.png" << QSize(100, 100) << QSize(100, 75);
    QTest::newRow("BMP decoded smaller") << "big.bmp" << QSize(200, 300) << QSize(200, 150);
    QTest::newRow("never enlarged") << "big.jpg" << QSize(1000, 1000) << QSize(400, 300);
    QTest::newRow("no limit") << "big.png" << QSize() << QSize(400, 300);
    // The width already fits, so the height decides: 300 becomes 100, and 400 / 3 is cut to 133.
    QTest::newRow("one side just fits") << "big.png" << QSize(400, 100) << QSize(133, 100);
    // Scaling 4000 x 1 by 1/40 would leave a height of 0.025, so the short side is held at one
    // pixel to keep the picture from vanishing.
    QTest::newRow("a line keeps one pixel") << "line.png" << QSize(100, 100) << QSize(100, 1);
    QTest::newRow("GIF at its size") << "anim.gif" << QSize(1, 1) << QSize(1, 1);
}

void TestPakIniFile::loadPictureAtSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, largest);
    QFETCH(QSize, size);

    QSize original;
    const QImage image = LoadPicture(file, largest, &original);
    QCOMPARE(image.size(), size);
    // The size handed back through the pointer is that of the full picture, even when the returned
    // image is smaller, so it is compared with a load that has no limit.
    QCOMPARE(original, QImage(LoadPicture(file)).size());
}

// QImage works without a GUI application, so this test runs where there is no display. Code under
// test that needs QPixmap or widgets would call for another main.
QTEST_GUILESS_MAIN(TestPakIniFile)
#include "tst_pakinifile.moc"
