// The picture controls: an image fitting itself to its parent, its commands (save, wallpaper,
// print, visibility), the animated GIF and the skin's picture, built by the real builder.
#include "DatPack.h"
#include "LoadPicture.h"
#include "PakWriter.h"
#include "ScreenFixture.h"
#include "controls/TSkGif.h"
#include "controls/TSkImage.h"
#include "controls/TSkPanel.h"
#include "controls/TSkPic.h"
#include "skPictures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QMovie>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

class TestSkPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each row of a data table too, so files, recorded
    // dialogs and archive do not carry over from one row to the next.
    void init();
    void cleanup();

    void fitSize_data();
    void fitSize();
    void imageFitsItsParent_data();
    void imageFitsItsParent();
    void resizeFollowsTheParent();
    void fittingPictureIsNotRescaled();
    void resizeBeforeAnyPicture();
    void alignedImageKeepsItsGeometry();
    void sameNameTwiceDoesNothing();
    void unreadableFileKeepsThePicture_data();
    void unreadableFileKeepsThePicture();
    void decodesByContent_data();
    void decodesByContent();
    void pictureSourceReadsLargerOnlyWhenNeeded();
    void stretchInterpolates();
    void clickAndMove();
    void suspendAroundCloseAndMaximize();
    void saveAs_data();
    void saveAs();
    void saveAsFailureIsTold();
    void saveAsAsksBeforeReplacing();
    void wallpaper_data();
    void wallpaper();
    void visibleCommand();
    void printCommand();
    void gifPlays_data();
    void gifPlays();
    void gifKeepsWhatItShows();
    void gifPlaysOnlyWhileSeen();
    void picturesDragTheWindow_data();
    void picturesDragTheWindow();
    void picFromStyleSheet_data();
    void picFromStyleSheet();

private:
    void writeFile(const QString& name, const QByteArray& bytes);
    // A form of 1100 x 900 with the panel "p" of the given size at (0, 0) and the objects.
    std::unique_ptr<Screen> screen(const QString& objects, QSize parent = QSize(802, 602),
                                   const QString& formKeys = QString());
    // Null when there is no object "img" or it is of another class, which is why some tests check
    // the result first.
    static TSkImage* image(const Screen& s) { return qobject_cast<TSkImage*>(s.w(u"img"_s)); }

    // Held by pointer so that init() can make a new one for each run. The screens are given a
    // reference to it; they are locals of the tests, so they are gone before cleanup() resets it.
    std::unique_ptr<ScopedPlatform> m_platform;
};

namespace {

// The format is named by the caller and not taken from a file name. This lets the tests store a
// PNG under a .jpg name and the like.
QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// A single flat colour, so that lossy JPEG comes back within a few levels of it and the tests can
// still recognise it.
QByteArray picture(QSize size, const char* format = "PNG", QColor colour = Qt::darkBlue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encode(image, format);
}

// Qt reads GIFs but writes none. One colour per frame, uncompressed: a clear code before every
// two pixels keeps the codes 3 bits wide.
QByteArray gif(const QList<QColor>& frames, QSize size = QSize(4, 4))
{
    // The appends below that hold zero bytes give their length, since a plain C string would end
    // at the first zero.
    QByteArray out("GIF89a");
    auto word = [&out](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    word(size.width());
    word(size.height());
    out.append("\x91\x00\x00", 3); // a table of 4 colours
    for (int i = 0; i < 4; ++i) {
        // The table has room for 4 colours and unused places are black. Frame f is drawn in colour
        // f, so a list may hold at most 4 frames: a fifth would need the pixel value 4, which is
        // the clear code.
        const QColor c = i < frames.size() ? frames.at(i) : QColor(Qt::black);
        out.append(char(c.red()));
        out.append(char(c.green()));
        out.append(char(c.blue()));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int f = 0; f < frames.size(); ++f) {
        out.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 10/100 s a frame
        out.append(char(0x2C));
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        out.append(char(0));
        out.append(char(2)); // smallest code size
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Packs 3-bit codes, lowest bits first, and moves out whole bytes. A pair of pixels in
        // frame 1 is 4, 1, 1: 4 + (1 << 3) + (1 << 6) is 76, so the byte 0x4C goes out and one bit
        // waits for the next code.
        auto put = [&](quint32 code) {
            bits |= code << count;
            count += 3;
            for (; count >= 8; count -= 8, bits >>= 8)
                data.append(char(bits & 0xff));
        };
        for (int p = 0; p < size.width() * size.height(); ++p) {
            if (p % 2 == 0)
                put(4);
            put(quint32(f));
        }
        // The end code, after which the bits still waiting are written as a last byte filled up
        // with zeros.
        put(5);
        if (count > 0)
            data.append(char(bits & 0xff));
        // A block starts with its length in one byte, so it holds at most 255. A picture of 40 x
        // 30 takes 600 clear codes, 1200 pixels and the end code: 1801 * 3 bits, or 676 bytes,
        // split into 255, 255 and 166.
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        // A block of length 0 ends the data of this frame.
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

// Left half black, right half white.
QByteArray halves(QSize size)
{
    // Built from exact black and white and stored as PNG, which loses nothing, so any grey seen
    // later comes from the stretching.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return encode(image, "PNG");
}

// The keys follow in the order given, which matters to the rows that put "load" before "scale".
// They must end with a line break, because callers append further sections.
QString imageSection(const QString& keys)
{
    return u"[img]\ntype=image\nmaster=p\n"_s + keys;
}

// Gives a null image when the file cannot be opened or decoded. The format is found from the
// bytes, so a file written in the wrong format under the right name is noticed.
QImage readBack(const QString& path, QByteArray* format = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (format)
        *format = PictureFormat(bytes);
    return QImage::fromData(bytes);
}

} // namespace

void TestSkPictures::init()
{
    m_platform = std::make_unique<ScopedPlatform>();
    // No archive, as the program runs without one: files come from this program folder.
    OpenArchive(m_platform->system.programFolder() + u"interface.dat"_s);
    // The picture most tests load. Its 400 x 300 is the base of the sizes they expect.
    writeFile(u"pics/a.png"_s, picture(QSize(400, 300)));
}

void TestSkPictures::cleanup()
{
    // Closed first, while the platform whose program folder it was opened from still exists;
    // gifPlays() opens a real archive there.
    CloseArchive();
    m_platform.reset();
}

// Makes missing folders and replaces an existing file, so a test can overwrite what init() wrote.
// A failed QVERIFY marks the test as failed but returns from this helper alone; the caller runs
// on.
void TestSkPictures::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_platform->system.programFolder() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

std::unique_ptr<Screen> TestSkPictures::screen(const QString& objects, QSize parent,
                                               const QString& formKeys)
{
    // The form keys stand before [p] and so belong to the form; like the objects they must end
    // with a line break. The numbers are put into the text of the panel alone, so a percent sign
    // in the other parts is left as it is.
    auto s = std::make_unique<Screen>(
        *m_platform,
        u"[f]\ntype=form\nwidth=1100\nheight=900\n"_s + formKeys +
            u"[p]\ntype=panel\nleft=0\ntop=0\nwidth=%1\nheight=%2\n"_s.arg(parent.width())
                .arg(parent.height()) +
            objects);
    // Shown before it is handed out: visibility matters to the tests, as a GIF plays while it is
    // seen and isVisible() needs a shown window.
    s->build().show();
    return s;
}

// The room is the parent less one pixel on each side, so 802 x 602 leaves 800 x 600. The scales
// are factors, 1.0 being the skin's 100, and 0.0 means no limit.
void TestSkPictures::fitSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<double>("minScale");
    QTest::addColumn<double>("maxScale");
    QTest::addColumn<QSize>("fitted"); // invalid: no room

    // In a room of 800 x 400 the width asks for factor 2, which is 600 high and too much. The
    // height then gives 400 / 300, and 533.3 is rounded up to 534.
    const QSize p(400, 300);
    QTest::newRow("width rule, factor 2") << p << QSize(802, 602) << 0.0 << 0.0 << QSize(800, 600);
    QTest::newRow("height rule after the width rule")
        << p << QSize(802, 402) << 0.0 << 0.0 << QSize(534, 400);
    QTest::newRow("max_scale 100 never enlarges")
        << p << QSize(1002, 802) << 0.0 << 1.0 << QSize(400, 300);
    QTest::newRow("max_scale 100 still shrinks")
        << p << QSize(202, 202) << 0.0 << 1.0 << QSize(200, 150);
    // The width asks for 100 / 400, a quarter, but min_scale holds it at a half, so 200 pixels
    // stand in a room of 100. In the next row the height of 50 wins over the limit: 50 / 300 gives
    // 66.7, rounded up to 67.
    QTest::newRow("min_scale 50 holds the width rule")
        << p << QSize(102, 1002) << 0.5 << 0.0 << QSize(200, 150);
    QTest::newRow("the height rule goes below min_scale")
        << p << QSize(102, 52) << 0.5 << 0.0 << QSize(67, 50);
    // A plain ceiling makes these 30 and 22: one pixel past the room.
    QTest::newRow("no rounding past the width")
        << QSize(7, 7) << QSize(31, 100) << 0.0 << 0.0 << QSize(29, 29);
    QTest::newRow("no rounding past the height")
        << p << QSize(52, 23) << 0.0 << 0.0 << QSize(28, 21);
    QTest::newRow("a thin line keeps one pixel")
        << QSize(4000, 1) << QSize(42, 42) << 0.0 << 0.0 << QSize(40, 1);
    QTest::newRow("a tall line keeps one pixel")
        << QSize(1, 4000) << QSize(42, 42) << 0.0 << 0.0 << QSize(1, 40);
    // The scale of 10 would make it 400000 wide, and fitting the height of 600 still 240000. The
    // longer side stops at 8192, and 100 * 8192 / 40000 is 20.48, rounded up to 21.
    QTest::newRow("a large min_scale asks for no gigabytes")
        << QSize(40000, 100) << QSize(802, 602) << 10.0 << 0.0 << QSize(8192, 21);
    // 2 - 2 leaves nothing and 1 - 2 is negative; both count as no room.
    QTest::newRow("no width to fit into") << p << QSize(2, 602) << 0.0 << 0.0 << QSize();
    QTest::newRow("no height to fit into") << p << QSize(802, 1) << 0.0 << 0.0 << QSize();
    QTest::newRow("empty picture") << QSize(0, 300) << QSize(802, 602) << 0.0 << 0.0 << QSize();
}

void TestSkPictures::fitSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, parent);
    QFETCH(double, minScale);
    QFETCH(double, maxScale);
    QFETCH(QSize, fitted);

    const TSkImage::TFit fit = TSkImage::FitSize(picture, parent, minScale, maxScale);
    // A factor that is not above 0 is the sign for "cannot be fitted". The size is then left
    // unchecked, as it has no meaning to the caller.
    QCOMPARE(fit.factor > 0, fitted.isValid());
    if (fitted.isValid())
        QCOMPARE(fit.size, fitted);
}

// The place is half of what the parent has left over, cut to whole pixels: (802 - 534) / 2 is 134,
// and (102 - 67) / 2 is 17. With min_scale the image may stick out on both sides: (102 - 200) / 2
// is -49.
void TestSkPictures::imageFitsItsParent_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("enlarged by 2") << u"scale=1\n"_s << QSize(802, 602) << QRect(1, 1, 800, 600);
    QTest::newRow("height rule") << u"scale=1\n"_s << QSize(802, 402) << QRect(134, 1, 534, 400);
    QTest::newRow("max_scale 100")
        << u"scale=1\nmax_scale=100\n"_s << QSize(1002, 802) << QRect(301, 251, 400, 300);
    QTest::newRow("min_scale 50 by the width rule")
        << u"scale=1\nmin_scale=50\n"_s << QSize(102, 1002) << QRect(-49, 426, 200, 150);
    QTest::newRow("min_scale 50 under the height rule")
        << u"scale=1\nmin_scale=50\n"_s << QSize(102, 52) << QRect(17, 1, 67, 50);
    QTest::newRow("scale given after load")
        << u"load=pics/a.png\nscale=1\n"_s << QSize(802, 602) << QRect(1, 1, 800, 600);
    QTest::newRow("no scale: its own size, centred")
        << u"width=400\nheight=300\n"_s << QSize(802, 602) << QRect(201, 151, 400, 300);
}

void TestSkPictures::imageFitsItsParent()
{
    QFETCH(QString, keys);
    QFETCH(QSize, parent);
    QFETCH(QRect, geometry);

    // The load key is added last unless the row has its own, so the row that loads before it
    // scales really tests the other order.
    const QString load = keys.contains(u"load="_s) ? QString() : u"load=pics/a.png\n"_s;
    auto s = screen(imageSection(keys + load), parent);
    TSkImage* img = image(*s);
    QVERIFY(img);
    QCOMPARE(img->geometry(), geometry);
    QCOMPARE(img->Picture().size(), geometry.size());
    // The original size is that of the file, however the shown picture was scaled.
    QCOMPARE(img->OrigWidth(), 400);
    QCOMPARE(img->OrigHeight(), 300);
    QVERIFY(m_platform->dialogs.entries().isEmpty());
}

void TestSkPictures::resizeFollowsTheParent()
{
    auto s = screen(imageSection(u"scale=1\nload=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    QWidget* p = s->w(u"p"_s);
    p->resize(802, 402);
    QCOMPARE(img->geometry(), QRect(134, 1, 534, 400));
    p->resize(1002, 802);
    // 1000 / 400 is 2.5, and 300 * 2.5 is 750, which fits into 800. The image is centred down the
    // parent: (802 - 750) / 2 is 26.
    QCOMPARE(img->geometry(), QRect(1, 26, 1000, 750));
    QCOMPARE(img->Picture().size(), QSize(1000, 750));
}

void TestSkPictures::fittingPictureIsNotRescaled()
{
    auto s = screen(imageSection(u"scale=1\nmax_scale=100\nload=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    QWidget* p = s->w(u"p"_s);
    // QImage gives new pixel data a new cache key, so an equal key means the same picture was
    // kept, while an equal size alone would not show that.
    const qint64 loaded = img->Picture().cacheKey();
    p->resize(1002, 802);
    QCOMPARE(img->Picture().cacheKey(), loaded);
    QCOMPARE(img->geometry(), QRect(301, 251, 400, 300));
    // Once shrunk with a small parent, it comes back to its size with a large one.
    p->resize(202, 152);
    QCOMPARE(img->Picture().size(), QSize(200, 150));
    p->resize(802, 602);
    // The picture had been shrunk to 200 x 150. With max_scale at 100 it can come back to 400 x
    // 300 just because the factor counts from the original and not from what was last shown.
    QCOMPARE(img->Picture().size(), QSize(400, 300));
    QCOMPARE(img->geometry(), QRect(201, 151, 400, 300));
}

void TestSkPictures::resizeBeforeAnyPicture()
{
    auto s = screen(imageSection(u"scale=1\nwidth=100\nheight=50\n"_s), QSize(400, 300));
    TSkImage* img = image(*s);
    // With no picture there is nothing to fit, so the image keeps its given size and is centred:
    // (400 - 100) / 2 is 150 and (300 - 50) / 2 is 125.
    QCOMPARE(img->geometry(), QRect(150, 125, 100, 50));
    img->resize(200, 100);
    QCOMPARE(img->geometry(), QRect(100, 100, 200, 100));
    // Resizing the image also moves it to the centre again; the busy mark must be off once that is
    // done.
    QVERIFY(!img->Busy());
    s->w(u"p"_s)->resize(802, 602);
    QCOMPARE(img->geometry(), QRect(301, 251, 200, 100));
    s->stract->RunAction(u"img_load*img*pics/a.png"_s);
    // The first picture takes over the size: the 200 x 100 from before is dropped for the fit into
    // 800 x 600.
    QCOMPARE(img->geometry(), QRect(1, 1, 800, 600));
}

void TestSkPictures::alignedImageKeepsItsGeometry()
{
    // The layout engine places it; the picture is fitted and painted centred inside.
    auto s = screen(imageSection(u"align=client\nscale=1\ncenter=1\nload=pics/a.png\n"_s),
                    QSize(802, 402));
    TSkImage* img = image(*s);
    QCOMPARE(img->geometry(), QRect(0, 0, 802, 402));
    QCOMPARE(img->Picture().size(), QSize(534, 400));
    s->w(u"p"_s)->resize(802, 602);
    QCOMPARE(img->geometry(), QRect(0, 0, 802, 602));
    QCOMPARE(img->Picture().size(), QSize(800, 600));
    const QImage shot = img->grab().toImage();
    QCOMPARE(shot.pixelColor(401, 301), QColor(Qt::darkBlue));
    // The fitted 800 x 600 leaves a border of one pixel in the widget of 802 x 602, so the corner
    // must not have the colour of the picture.
    QVERIFY(shot.pixelColor(0, 0) != QColor(Qt::darkBlue));
}

void TestSkPictures::sameNameTwiceDoesNothing()
{
    // Same size and colour as a.png, so the name and the cache key are what shows that the second
    // picture was taken.
    writeFile(u"pics/b.png"_s, picture(QSize(400, 300)));
    auto s = screen(imageSection(u"scale=1\nload=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    const qint64 first = img->Picture().cacheKey();
    // Gone from the disk: a second read would fail and say so.
    QVERIFY(QFile::remove(m_platform->system.programFolder() + u"pics/a.png"_s));
    s->stract->RunAction(u"img_load*img*pics/a.png"_s);
    QCOMPARE(img->Picture().cacheKey(), first);
    QVERIFY(m_platform->dialogs.entries().isEmpty());
    s->stract->RunAction(u"img_load*img*pics/b.png"_s);
    QCOMPARE(img->FileName(), u"pics/b.png"_s);
    QVERIFY(img->Picture().cacheKey() != first);
}

void TestSkPictures::unreadableFileKeepsThePicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("direct"); // asked by a screen's own code (the album), not a command

    // Each kind of bad file is tried by both ways in, and the outcome must be the same. The text
    // "-" stands for a message whose wording is not fixed; it just has to begin with the file
    // name.
    for (const bool direct : {false, true}) {
        const char* how = direct ? ", asked by code" : "";
        QTest::addRow("missing%s", how)
            << u"pics/gone.png"_s << QStringList{u"Не найден файл pics/gone.png"_s} << direct;
        QTest::addRow("no picture%s", how)
            << u"pics/text.png"_s
            << QStringList{u"pics/text.png: это не картинка PNG, JPEG, BMP или GIF"_s} << direct;
        QTest::addRow("cut short%s", how) << u"pics/cut.png"_s << QStringList{u"-"_s} << direct;
    }
}

void TestSkPictures::unreadableFileKeepsThePicture()
{
    QFETCH(QString, file);
    QFETCH(QStringList, said);
    QFETCH(bool, direct);

    writeFile(u"pics/text.png"_s, "not a picture");
    const QByteArray png = picture(QSize(400, 300));
    // Half of a real PNG: it begins like a picture but its data ends too soon, so it gets past a
    // check of the first bytes and fails in decoding.
    writeFile(u"pics/cut.png"_s, png.left(png.size() / 2));
    auto s = screen(imageSection(u"scale=1\nload=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    const qint64 first = img->Picture().cacheKey();
    if (direct)
        img->LoadImage(file); // nothing thrown: the screen goes on
    else
        s->stract->RunAction(u"img_load*img*"_s + file);
    QCOMPARE(img->FileName(), u"pics/a.png"_s);
    QCOMPARE(img->Picture().cacheKey(), first);
    // Resizes read nothing again and say nothing more.
    s->w(u"p"_s)->resize(802, 402);
    s->w(u"p"_s)->resize(602, 402);
    // In a parent of 602 x 402 the width gives 600 x 450, too high for 400, so the size is 534 x
    // 400 after both resizes. The old picture must still be scaled after the failed load.
    QCOMPARE(img->Picture().size(), QSize(534, 400));
    const QStringList texts = m_platform->dialogs.texts();
    // One message in all, from the load; the two resizes must not add any.
    QCOMPARE(texts.size(), 1);
    if (said.constFirst() != u"-"_s)
        QCOMPARE(texts, said);
    else
        QVERIFY2(texts.constFirst().startsWith(file), qPrintable(texts.constFirst()));
}

// The name and the content disagree on purpose, or the name has no extension at all. A reader that
// chose the decoder by extension would fail here.
void TestSkPictures::decodesByContent_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");

    const QSize size(40, 30);
    QTest::newRow("PNG named .jpg") << u"pics/x.jpg"_s << picture(size, "PNG");
    QTest::newRow("JPEG named .bmp") << u"pics/x.bmp"_s << picture(size, "JPG");
    QTest::newRow("BMP named .png") << u"pics/x.png"_s << picture(size, "BMP");
    QTest::newRow("GIF named .jpg") << u"pics/x.jpg"_s << gif({Qt::darkBlue}, size);
    QTest::newRow("JPEG without an extension") << u"pics/x"_s << picture(size, "JPG");
}

void TestSkPictures::decodesByContent()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    writeFile(file, bytes);
    auto s = screen(imageSection(u"load="_s + file + u"\n"_s));
    TSkImage* img = image(*s);
    QCOMPARE(img->FileName(), file);
    QCOMPARE(img->Picture().size(), QSize(40, 30));
    const QColor middle = img->Picture().pixelColor(20, 15);
    // Dark blue is 0, 0, 128. The margin of 8 is for JPEG, which does not give colours back
    // exactly.
    QVERIFY2(qAbs(middle.blue() - 128) < 8 && middle.red() < 8, qPrintable(middle.name()));
    QVERIFY(m_platform->dialogs.entries().isEmpty());
}

void TestSkPictures::pictureSourceReadsLargerOnlyWhenNeeded()
{
    writeFile(u"pics/big.jpg"_s, picture(QSize(3000, 2250), "JPG"));
    TPictureSource source;
    source.Load(u"pics/big.jpg"_s, QSize(100, 75));
    // The first decoding is as large as the wanted size or the screen, whichever is greater, with
    // the shape of the picture kept. The expected size is computed, as the screen differs from one
    // machine to another.
    const QSize bound = QSize(100, 75).expandedTo(TPictureSource::ScreenBound());
    QCOMPARE(source.OriginalSize(), QSize(3000, 2250));
    QCOMPARE(source.Image().size(), FitWithin(QSize(3000, 2250), bound));
    QVERIFY(source.Image().width() < 3000);
    const qint64 decoded = source.Image().cacheKey();
    // Half the decoded size is served from what is in memory, as the equal cache key shows. 2400 x
    // 1800 comes back at just that size, and 6000 x 4500 stops at the 3000 x 2250 of the file.
    QCOMPARE(source.ImageFor(source.Image().size() / 2).cacheKey(), decoded);
    QCOMPARE(source.ImageFor(QSize(2400, 1800)).size(), QSize(2400, 1800));
    QCOMPARE(source.ImageFor(QSize(6000, 4500)).size(), QSize(3000, 2250));
    // A file gone meanwhile: what was decoded serves, and nothing is said.
    source.Load(u"pics/big.jpg"_s, QSize(100, 75));
    QVERIFY(QFile::remove(m_platform->system.programFolder() + u"pics/big.jpg"_s));
    QCOMPARE(source.ImageFor(QSize(3000, 2250)).size(), FitWithin(QSize(3000, 2250), bound));
    QVERIFY(m_platform->dialogs.entries().isEmpty());
}

void TestSkPictures::stretchInterpolates()
{
    // 534 x 400 from 400 x 300: resampled, with greys where black meets white.
    writeFile(u"pics/halves.png"_s, halves(QSize(400, 300)));
    auto s = screen(imageSection(u"scale=1\nload=pics/halves.png\n"_s), QSize(802, 402));
    const QImage shown = image(*s)->Picture();
    QCOMPARE(shown.size(), QSize(534, 400));
    // Counted along one row across the edge between black and white. No grey would mean that
    // pixels were just repeated, and more than 4 that the edge is blurred.
    int greys = 0;
    for (int x = 0; x < shown.width(); ++x) {
        const int v = qGray(shown.pixel(x, 200));
        greys += v > 20 && v < 235;
    }
    QVERIFY2(greys >= 1 && greys <= 4, qPrintable(QString::number(greys)));
    QCOMPARE(qGray(shown.pixel(10, 10)), 0);
    QCOMPARE(qGray(shown.pixel(520, 390)), 255);

    // Two pixels, black and white, stretched to four with a last argument of 0: here the nearest
    // pixel is repeated, giving black, black, white, white with no grey.
    QImage nearest(QSize(4, 1), QImage::Format_RGB32);
    StretchPicture(QImage::fromData(halves(QSize(2, 1))), nearest, 0);
    QCOMPARE(nearest.pixel(1, 0), qRgb(0, 0, 0));
    QCOMPARE(nearest.pixel(2, 0), qRgb(255, 255, 255));
}

void TestSkPictures::clickAndMove()
{
    auto s = screen(imageSection(u"load=pics/a.png\nwidth=400\nheight=300\naction=show*1\n"
                                 u"move=1\n"_s) +
                    u"[still]\ntype=image\nmaster=p\nload=pics/a.png\n"_s);
    TSkImage* img = image(*s);
    QTest::mouseClick(img, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(s->actions, QStringList{u"show*1"_s});
    // The click ran the action once although the image can also drag the window. The second image
    // has no "move" key and must not drag it.
    QVERIFY(TSkForm::dragsWindow(img));
    QVERIFY(!TSkForm::dragsWindow(s->w(u"still"_s)));
}

void TestSkPictures::suspendAroundCloseAndMaximize()
{
    auto s = screen(imageSection(u"scale=1\nload=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    img->SuspendScale();
    // If the second call stored the current state, it would store "off", and ResumeScale() would
    // leave the scaling off for good.
    img->SuspendScale(); // twice keeps what it had
    QVERIFY(img->Suspended());
    QVERIFY(!img->Scale());
    img->ResumeScale();
    QVERIFY(img->Scale());
    QVERIFY(!img->Suspended());

    s->stract->RunAction(u"form_maxi"_s);
    // Maximizing must end with the scaling on again, while closing below leaves it suspended until
    // the screen is shown.
    QVERIFY(img->Scale());
    QVERIFY(!img->Suspended());

    s->stract->RunAction(u"form_close*1"_s);
    QVERIFY(img->Suspended());
    QVERIFY(!img->Scale());
    s->w(u"p"_s)->resize(802, 402);
    // The parent is smaller now, but a suspended image keeps its 800 x 600. The resize it missed
    // is made up for by show(), which brings 534 x 400.
    QCOMPARE(img->Picture().size(), QSize(800, 600));
    // Shown again, as the main menu shows an exercise, it scales as before.
    s->show();
    QVERIFY(!img->Suspended());
    QVERIFY(img->Scale());
    QCOMPARE(img->Picture().size(), QSize(534, 400));
}

// The extension picks the format in either case of letters. Without one, or with one that cannot
// be written, .jpg is added to the whole name, so x.gif becomes x.gif.jpg.
void TestSkPictures::saveAs_data()
{
    QTest::addColumn<QString>("typed");   // in the dialog; empty = cancelled
    QTest::addColumn<QString>("written"); // empty = nothing
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("flattened");

    QTest::newRow("jpg") << u"out/x.jpg"_s << u"out/x.jpg"_s << QByteArray("JPG") << true;
    QTest::newRow("JPEG in capitals")
        << u"out/x.JPEG"_s << u"out/x.JPEG"_s << QByteArray("JPG") << true;
    QTest::newRow("png keeps transparency")
        << u"out/x.png"_s << u"out/x.png"_s << QByteArray("PNG") << false;
    QTest::newRow("bmp") << u"out/x.bmp"_s << u"out/x.bmp"_s << QByteArray("BMP") << true;
    QTest::newRow("no extension") << u"out/x"_s << u"out/x.jpg"_s << QByteArray("JPG") << true;
    QTest::newRow("an extension written as nothing else")
        << u"out/x.gif"_s << u"out/x.gif.jpg"_s << QByteArray("JPG") << true;
    QTest::newRow("cancelled") << QString() << QString() << QByteArray() << false;
}

void TestSkPictures::saveAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    QFETCH(bool, flattened);

    // Transparent all over but for a red block of 20 x 10, so the corner pixel read at the end is
    // a transparent one.
    QImage clear(QSize(40, 30), QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            clear.setPixelColor(x, y, Qt::red);
    writeFile(u"pics/clear.png"_s, encode(clear, "PNG"));
    const QString folder = m_platform->system.programFolder();
    // Made beforehand, as saving into a folder that does not exist fails; see
    // saveAsFailureIsTold().
    QDir().mkpath(folder + u"out"_s);
    auto s = screen(imageSection(u"load=pics/clear.png\n"_s));
    m_platform->dialogs.setSaveFileName(typed.isEmpty() ? QString() : folder + typed);
    s->stract->RunAction(u"img_save_as*img"_s);

    QCOMPARE(m_platform->dialogs.texts(RecordingDialogs::Kind::SaveFile).size(), 1);
    QCOMPARE(m_platform->dialogs.lastFilter(), u"*.jpg|*.jpg|*.*|*.*"_s);
    // The suggested name is that of the picture with .jpg, although the source is a PNG.
    QVERIFY2(m_platform->dialogs.lastFolder().endsWith(u"/clear.jpg"_s),
             qPrintable(m_platform->dialogs.lastFolder()));
    // The whole folder is listed, so a file left under the typed name or any other extra file
    // would be noticed as well.
    QCOMPARE(QDir(folder + u"out"_s).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{QFileInfo(written).fileName()});
    if (written.isEmpty())
        return;
    QByteArray got;
    const QImage back = readBack(folder + written, &got);
    QCOMPARE(got, format);
    QCOMPARE(back.size(), QSize(40, 30));
    // Qt::transparent is black with alpha 0, so dropping the alpha would give a black corner. It
    // has to be near white where the format is flattened, and still transparent in the PNG.
    const QColor corner = back.pixelColor(0, 0);
    if (flattened)
        QVERIFY2(corner.red() > 240 && corner.green() > 240 && corner.blue() > 240,
                 qPrintable(corner.name()));
    else
        QCOMPARE(corner.alpha(), 0);
    // The save dialog is the one entry: no question and no error came with it.
    QCOMPARE(m_platform->dialogs.entries().size(), 1);
}

void TestSkPictures::saveAsFailureIsTold()
{
    auto s = screen(imageSection(u"load=pics/a.png\n"_s));
    const QString path = m_platform->system.programFolder() + u"no/such/folder/x.jpg"_s;
    m_platform->dialogs.setSaveFileName(path);
    // The folders on the way are not created. The call returns false and the error names the full
    // path that could not be written.
    QVERIFY(!image(*s)->SaveAs());
    QCOMPARE(m_platform->dialogs.texts(RecordingDialogs::Kind::Error),
             QStringList{u"Не удалось записать файл "_s + path});
}

void TestSkPictures::saveAsAsksBeforeReplacing()
{
    const QString folder = m_platform->system.programFolder();
    writeFile(u"x.jpg"_s, "keep me");
    auto s = screen(imageSection(u"load=pics/a.png\n"_s));
    // The name is typed without an extension, and the file that would be replaced is x.jpg. The
    // question must therefore be asked for the name after .jpg has been added.
    m_platform->dialogs.setSaveFileName(folder + u"x"_s);
    // The answer is no until the test sets another, so the old content must still be there, byte
    // for byte.
    QVERIFY(!image(*s)->SaveAs());
    QCOMPARE(m_platform->dialogs.texts(RecordingDialogs::Kind::Confirm).size(), 1);
    QFile kept(folder + u"x.jpg"_s);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    // Closed before the second try, since Windows can refuse to replace a file that is still open.
    kept.close();
    m_platform->dialogs.setConfirmAnswer(true);
    QVERIFY(image(*s)->SaveAs());
    QByteArray format;
    QCOMPARE(readBack(folder + u"x.jpg"_s, &format).size(), QSize(400, 300));
    QCOMPARE(format, QByteArray("JPG"));
}

void TestSkPictures::wallpaper_data()
{
    QTest::addColumn<bool>("desktopTakesIt");
    QTest::newRow("a desktop takes it") << true;
    QTest::newRow("no desktop takes it") << false;
}

// The picture is written as a BMP into the Windows folder and then handed to the system. Both rows
// expect the file to be there; the difference is that a refusal must be told to the user once.
void TestSkPictures::wallpaper()
{
    QFETCH(bool, desktopTakesIt);

    m_platform->system.setWallpaperResult(desktopTakesIt);
    auto s = screen(imageSection(u"scale=1\nload=pics/a.png\n"_s));
    s->stract->RunAction(u"img_wallpaper*img"_s);
    const QString target = m_platform->system.windowsFolder() + u"wallp.bmp"_s;
    using W = FakeSystem::Wallpaper;
    QCOMPARE(m_platform->system.wallpapers(), QList<W>({{target, false}}));
    QByteArray format;
    // On the screen the image is scaled to 800 x 600 here, so a size of 400 x 300 shows that the
    // original was written.
    QCOMPARE(readBack(target, &format).size(), QSize(400, 300)); // the file, not as shown
    QCOMPARE(format, QByteArray("BMP"));
    const QStringList said = m_platform->dialogs.texts();
    if (desktopTakesIt) {
        QVERIFY(said.isEmpty());
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.constFirst().contains(u"рабочий стол"_s), qPrintable(said.constFirst()));
    }
}

void TestSkPictures::visibleCommand()
{
    auto s = screen(imageSection(u"load=pics/a.png\n"_s));
    TSkImage* img = image(*s);
    s->stract->RunAction(u"img_visible*img*0"_s);
    QVERIFY(img->isHidden());
    // Without the last value the command shows the image, and the object is found whatever the
    // case of its name.
    s->stract->RunAction(u"img_visible*IMG"_s);
    QVERIFY(img->isVisible());
    s->stract->RunAction(u"img_visible*nothing*0"_s);
    QCOMPARE(m_platform->dialogs.texts(RecordingDialogs::Kind::Error),
             QStringList{u"struct_test.txt\r\nGetComponent. Не найден контрол: nothing"_s});
}

void TestSkPictures::printCommand()
{
    // Declared before the guard below, so it outlives the function that holds a reference to it.
    // The guard also puts the former function back when a check fails and returns early.
    QList<QPair<QWidget*, QString>> printed;
    const TPrintPictureEntry previous =
        SetPrintPictureEntry([&printed](QWidget* owner, const QString& file) {
            printed.append({owner, file});
        });
    const auto restore = qScopeGuard([&previous] { SetPrintPictureEntry(previous); });
    auto s = screen(imageSection(u"load=pics/a.png\n"_s) + u"[empty]\ntype=image\nmaster=p\n"_s);
    // Two commands in one action, parted by "//". The image with no picture must not reach the
    // printer, so one entry is left, with the panel that holds the image as its owner.
    s->stract->RunAction(u"img_print*img//img_print*empty"_s);
    QCOMPARE(printed, (QList<QPair<QWidget*, QString>>{{s->w(u"p"_s), u"pics/a.png"_s}}));
}

// The same two frames come from the disk, from the archive and under a wrong extension. The PNG
// named .gif must load too, as a movie of a single frame.
void TestSkPictures::gifPlays_data()
{
    QTest::addColumn<bool>("fromArchive");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");

    const QByteArray two = gif({Qt::red, Qt::blue});
    QTest::newRow("GIF from the disk") << false << u"pics/anim.gif"_s << two << 2;
    QTest::newRow("GIF from the archive") << true << u"pics/anim.gif"_s << two << 2;
    QTest::newRow("GIF named .png") << true << u"pics/anim.png"_s << two << 2;
    QTest::newRow("a still PNG") << false << u"pics/still.gif"_s
                                 << picture(QSize(4, 4), "PNG", Qt::red) << 1;
}

void TestSkPictures::gifPlays()
{
    QFETCH(bool, fromArchive);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);

    if (fromArchive) {
        QByteArray archive;
        QString error;
        QVERIFY2(BuildArchive({{ArchiveEntryName(file), bytes, true}}, archive, &error),
                 qPrintable(error));
        writeFile(u"interface.dat"_s, archive);
        // init() has already tried this path, when there was no file. It has to be opened again
        // now that the archive is written, and before the screen is built, because building loads
        // the picture.
        QVERIFY(OpenArchive(m_platform->system.programFolder() + u"interface.dat"_s));
    } else {
        writeFile(file, bytes);
    }
    auto s = screen(u"[g]\ntype=gif\nmaster=p\nwidth=20\nheight=20\nload="_s + file + u"\n"_s);
    auto* g = qobject_cast<TSkGif*>(s->w(u"g"_s));
    // On failure the recorded messages are printed, as they say why nothing was loaded.
    QVERIFY2(g && g->Movie(), qPrintable(m_platform->dialogs.texts().join(u'|')));
    QCOMPARE(g->FileName(), file);
    QCOMPARE(g->Movie()->frameCount(), frames);
    QCOMPARE(g->Movie()->currentImage().pixelColor(1, 1), QColor(Qt::red));
    if (frames > 1) {
        QCOMPARE(g->Movie()->state(), QMovie::Running);
        // Goes to the second frame at once, without waiting for the 100 ms a frame lasts.
        QVERIFY(g->Movie()->jumpToNextFrame());
        QCOMPARE(g->Movie()->currentImage().pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(g->movie(), g->Movie());
        // Paused and stopped, it plays again when asked.
        g->SetAnimate(false);
        QCOMPARE(g->Movie()->state(), QMovie::Paused);
        g->SetAnimate(true);
        QCOMPARE(g->Movie()->state(), QMovie::Running);
        // A stopped QMovie does not react to the end of a pause and has to be started, so this is
        // a case apart from the pause above.
        g->Movie()->stop();
        g->SetAnimate(true);
        QCOMPARE(g->Movie()->state(), QMovie::Running);
    }
    QVERIFY(m_platform->dialogs.entries().isEmpty());
}

// One GIF is loaded, then the same name, a missing file, a text and a giant follow. A missing file
// is told in a dialog, while content that cannot be played throws TError; the movie shown before
// must run on in each case.
void TestSkPictures::gifKeepsWhatItShows()
{
    writeFile(u"pics/anim.gif"_s, gif({Qt::red, Qt::blue}));
    writeFile(u"pics/text.gif"_s, "GIF? no");
    auto s = screen(u"[g]\ntype=gif\nmaster=p\nload=pics/anim.gif\n"_s);
    auto* g = qobject_cast<TSkGif*>(s->w(u"g"_s));
    QVERIFY(g && g->Movie());
    QMovie* movie = g->Movie();
    QVERIFY(QFile::remove(m_platform->system.programFolder() + u"pics/anim.gif"_s));
    g->LoadFile(u"pics/anim.gif"_s); // the same name: nothing read
    QCOMPARE(g->Movie(), movie);
    QVERIFY(m_platform->dialogs.entries().isEmpty());
    g->LoadFile(u"pics/gone.gif"_s);
    QCOMPARE(m_platform->dialogs.texts(), QStringList{u"Не найден файл pics/gone.gif"_s});
    QVERIFY_THROWS_EXCEPTION(TError, g->LoadFile(u"pics/text.gif"_s));
    // A frame of 20000 x 20000 would take 1.6 GB while it plays.
    QByteArray huge = gif({Qt::red});
    // Bytes 6 to 9, right after the signature, hold the width and height that gif() wrote, low
    // byte first. 20 4E is 0x4E20, which is 20000. The rest of the file stays small.
    huge.replace(6, 4, QByteArray::fromHex("204e204e"));
    writeFile(u"pics/huge.gif"_s, huge);
    QVERIFY_THROWS_EXCEPTION(TError, g->LoadFile(u"pics/huge.gif"_s));
    // The same object and not an equal one: the old movie may be replaced just after the new one
    // has proved good.
    QCOMPARE(g->Movie(), movie);
    QCOMPARE(g->FileName(), u"pics/anim.gif"_s);
    QCOMPARE(g->Movie()->state(), QMovie::Running);
}

// The GIF sits on a hidden panel, so its own visibility follows that of the panel. The file name
// is known from the start, the movie is made at the first showing, and later hiding pauses it and
// does not drop it.
void TestSkPictures::gifPlaysOnlyWhileSeen()
{
    writeFile(u"pics/anim.gif"_s, gif({Qt::red, Qt::blue}));
    auto s = screen(u"[note]\ntype=panel\nmaster=p\nvisible=false\n"
                    "[g]\ntype=gif\nmaster=note\nload=pics/anim.gif\n"_s);
    auto* g = qobject_cast<TSkGif*>(s->w(u"g"_s));
    QVERIFY(g);
    QCOMPARE(g->FileName(), u"pics/anim.gif"_s);
    QVERIFY(!g->movie()); // nothing decoded while it is not seen
    s->w(u"note"_s)->show();
    QVERIFY(g->movie());
    QCOMPARE(g->movie()->state(), QMovie::Running);
    s->w(u"note"_s)->hide();
    QCOMPARE(g->movie()->state(), QMovie::Paused);
    s->w(u"note"_s)->show();
    QCOMPARE(g->movie()->state(), QMovie::Running);
}

void TestSkPictures::picturesDragTheWindow_data()
{
    QTest::addColumn<bool>("moving");
    QTest::newRow("moving") << true;
    QTest::newRow("not moving") << false;
}

// The form's "moving" key reaches the GIF and the skin's picture, which drag the window when it is
// set. An image has a key of its own and stays still in both rows.
void TestSkPictures::picturesDragTheWindow()
{
    QFETCH(bool, moving);

    writeFile(u"pics/anim.gif"_s, gif({Qt::red, Qt::blue}));
    auto s = screen(u"[g]\ntype=gif\nmaster=p\nload=pics/anim.gif\n[pc]\ntype=pic\nmaster=p\n"_s +
                        imageSection(u"load=pics/a.png\n"_s),
                    QSize(802, 602), moving ? u"moving=1\n"_s : QString());
    QCOMPARE(TSkForm::dragsWindow(s->w(u"g"_s)), moving);
    QCOMPARE(TSkForm::dragsWindow(s->w(u"pc"_s)), moving);
    QVERIFY(!TSkForm::dragsWindow(s->w(u"img"_s))); // only its own "move" key
}

// The widget is 120 x 80. A picture of 200 x 100 shrinks to 120 x 60 and leaves (80 - 60) / 2, or
// 10, above it. One of 40 x 20 keeps its size and stands at (40, 30).
void TestSkPictures::picFromStyleSheet_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("drawn"); // empty: no picture

    QTest::newRow("scaled down, aspect kept")
        << u"pic_main"_s << QSize(200, 100) << QRect(0, 10, 120, 60);
    QTest::newRow("never enlarged") << u"pic_main"_s << QSize(40, 20) << QRect(40, 30, 40, 20);
    QTest::newRow("no rule for the theme") << u"pic_other"_s << QSize(40, 20) << QRect();
}

void TestSkPictures::picFromStyleSheet()
{
    QFETCH(QString, theme);
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, drawn);

    // A PNG named .jpg: read by what it is.
    writeFile(u"skins/pic_main.jpg"_s, picture(pictureSize, "PNG", Qt::red));
    // The picture is named in the style sheet and not in the skin text. The rule matches on the
    // theme, which comes from the "skin" key of the object, so pic_other finds no rule and gets no
    // picture.
    writeFile(u"skins/test.qss"_s,
              "TSkPic[theme=\"pic_main\"] { qproperty-picture: \"skins/pic_main.jpg\"; }\n");
    auto s = screen(u"[pc]\ntype=pic\nmaster=p\nleft=0\ntop=0\nwidth=120\nheight=80\nskin="_s +
                        theme + u"\n"_s,
                    QSize(802, 602), u"skin=skins/test.qss\n"_s);
    auto* pic = qobject_cast<TSkPic*>(s->w(u"pc"_s));
    QVERIFY(pic);
    QCOMPARE(pic->PictureRect(), drawn);
    const QImage shot = pic->grab().toImage();
    if (drawn.isEmpty()) {
        QVERIFY(pic->picture().isEmpty());
        QVERIFY(pic->Image().isNull());
        return;
    }
    QCOMPARE(pic->picture(), u"skins/pic_main.jpg"_s);
    QCOMPARE(shot.pixelColor(drawn.center()), QColor(Qt::red));
    // The pixels just past two opposite corners must not be red. For the picture of 40 x 20 they
    // are (39, 29) and (80, 50); points that fall outside the widget are skipped.
    for (const QPoint& outside :
         {drawn.topLeft() - QPoint(1, 1), drawn.bottomRight() + QPoint(1, 1)})
        if (shot.rect().contains(outside))
            QVERIFY(shot.pixelColor(outside) != QColor(Qt::red));
    QVERIFY(m_platform->dialogs.entries().isEmpty());
}

// The .moc file is included because the class with Q_OBJECT is declared in this source file and
// not in a header; without it the slots would not be known to QtTest.
SK_TEST_MAIN(TestSkPictures)
#include "tst_skpictures.moc"
