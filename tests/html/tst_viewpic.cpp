#include "Cp1251.h"
#include "HtmlFixture.h"
#include "HtmlHooks.h"
#include "HtmlScrollBar.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "PictureWindow.h"
#include "PrintViewer.h"
#include "ScreenFixture.h"
#include "TSkHtml.h"
#include "TfrmPreviewForm.h"
#include "TfrmViewPic.h"
#include "ViewerFixture.h"
#include "WidgetPlatform.h"
#include "controls/TSkButton.h"
#include "controls/TSkLabel.h"
#include "skCommands.h"
#include "skObjectTypes.h"
#include "skPictures.h"
#include "skScreenScale.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Same text as the form's caption in ViewScreen below. The caption tests expect it whenever the
// caption file gives no usable first line, so change both together.
const QString Designed = u"Увеличенное изображение"_s;

// The viewer's screen, small: a title line with the caption and a close button, the panel.
QString ViewScreen(bool panel = true)
{
    // The form is 234 by 156, smaller than the 300 by 200 test picture, so a window that was never
    // resized cannot pass the size checks. The title label has no caption of its own: whatever it
    // shows comes from the viewer.
    QString text = u"[viewpic]\ntype=form\ncaption=Увеличенное изображение\nwidth=234\n"_s
                   u"height=156\ndialog=true\n"_s
                   u"[header]\ntype=panel\nalign=top\nheight=40\n"_s
                   u"[title]\ntype=label\nmaster=header\nleft=8\ntop=8\nwidth=150\nheight=24\n"_s
                   u"[but_close]\ntype=button\nmaster=header\nleft=170\ntop=4\nwidth=60\n"_s
                   u"height=30\naction=form_close*1\n"_s;
    // Without this section the form has nowhere to show a picture, and HasViewer() is false.
    if (panel)
        text += u"[html]\ntype=html\nalign=client\n"_s;
    return text;
}

QByteArray Encoded(const QSize& size, const char* format)
{
    // The format argument alone decides the encoding. The file name is chosen by the caller, which
    // lets tests store PNG bytes under a .jpg name.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A JPEG with bytes after its end: any decoding and encoding again would lose them.
QByteArray JpegWithTail()
{
    return Encoded(QSize(300, 200), "JPG") + QByteArray("our own tail");
}

// The work area the windows are fitted into, for one test.
struct ScreenArea
{
    explicit ScreenArea(const QRect& area) { TSkForm::setScreenArea(area); }
    ~ScreenArea()
    {
        // Clears the override instead of restoring an earlier one. Where a test nests a second
        // area inside Viewer's, the rest of the teardown runs with no override at all. The scale
        // factor is put back to 1.0 as well, so that no test inherits a scaled screen.
        TSkForm::setScreenArea(std::nullopt);
        sk::scale::setFactor(QGuiApplication::primaryScreen(), 1.0);
    }
};

QImage ShownImage(TSkHtml& html, const QString& picture)
{
    // The document is asked under the same path that Picture() returns. If it has no image there
    // the result is a null image of size 0 by 0, and the callers' size comparison fails.
    return html.Viewer->document()
        ->resource(QTextDocument::ImageResource, QUrl(picture))
        .value<QImage>();
}

QString FirstLine(const QString& file)
{
    // The line ending is trimmed away. An unreadable file gives an empty string, so callers check
    // for that before using the text as an expected value.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

// The picture viewer of a program folder of its own, from the small screen.
struct Viewer
{
    explicit Viewer(const QString& screen = ViewScreen())
    {
        // Written before open() builds the form, because the form takes its layout from this file.
        // An empty screen means that no structure file exists.
        if (!screen.isEmpty())
            Screen::Write(f.platform, u"struct_viewpic.txt"_s, screen);
    }
    TfrmViewPic& open()
    {
        // A second call replaces the earlier form, so references returned before it become
        // invalid.
        form = std::make_unique<TfrmViewPic>();
        return *form;
    }
    TfrmViewPic& show(const QString& picture, const QString& base = {})
    {
        // The default page only supplies the folder for relative names and need not exist:
        // img/photo.jpg becomes dat/img/photo.jpg under the program folder. Tests that need the
        // window on screen call show() or ShowModal() themselves afterwards.
        open().Show(base.isEmpty() ? f.folder() + u"dat/page.html"_s : base, picture);
        return *form;
    }

    // Members are destroyed in reverse order, so the form goes first, while the platform and the
    // screen area it was built with still exist. Keep it last.
    HtmlFixture f;
    ScreenArea area{QRect(0, 0, 1280, 1024)};
    std::unique_ptr<TfrmViewPic> form;
};

} // namespace

// The picture viewer: its caption, its size, saving and the wallpaper, its fallbacks, and the
// printing of a picture.
class TestViewPic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot that has a matching _data slot once for each row added there.
    void caption_data();
    void caption();
    void fitsThePicture_data();
    void fitsThePicture();
    void tooLargeForTheScreen_data();
    void tooLargeForTheScreen();
    void saveAs_data();
    void saveAs();
    void wallpaper();
    void otherCommands();
    void fallsBackToThePlainWindow_data();
    void fallsBackToThePlainWindow();
    void pictureLinkOpensTheViewer();
    void handbookPicture();
    void printsAPicture();
    void shippedMenuAndKeys();
    void wallpaperRefused();
};

void TestViewPic::caption_data()
{
    QTest::addColumn<QString>("where"); // of the picture and its caption file
    // A null array means that no file is written; an empty array that is not null still makes a
    // file of zero bytes.
    QTest::addColumn<QByteArray>("cap");
    QTest::addColumn<QByteArray>("diskCap"); // beside an archive's
    QTest::addColumn<QString>("caption");
    QTest::newRow("archive") << u"archive"_s << u"Озеро\r\nвторая строка"_s.toUtf8() << QByteArray()
                             << u"Озеро"_s;
    QTest::newRow("disk") << u"disk"_s << u"Озеро\n"_s.toUtf8() << QByteArray() << u"Озеро"_s;
    // Both places hold a caption here, and the archive's has to win.
    QTest::newRow("archive before disk")
        << u"archive"_s << u"Озеро"_s.toUtf8() << u"Река"_s.toUtf8() << u"Озеро"_s;
    // In this code page the word starts with the bytes CE E7. That is not valid UTF-8, since CE
    // needs a continuation byte from 80 to BF after it, so the reader can tell the encodings
    // apart.
    QTest::newRow("single-byte code page")
        << u"disk"_s << EncodeCp1251(u"Озеро"_s) << QByteArray() << u"Озеро"_s;
    // The mark must not end up as an invisible first character of the caption.
    QTest::newRow("byte-order mark")
        << u"disk"_s << QByteArray("\xEF\xBB\xBF") + u"Озеро"_s.toUtf8() << QByteArray()
        << u"Озеро"_s;
    QTest::newRow("no caption file") << u"disk"_s << QByteArray() << QByteArray() << Designed;
    QTest::newRow("empty caption file")
        << u"archive"_s << QByteArray("") << QByteArray() << Designed;
    // Only the first line counts: text on the second does not replace a blank first one.
    QTest::newRow("blank first line")
        << u"disk"_s << u"  \r\nОзеро"_s.toUtf8() << QByteArray() << Designed;
}

void TestViewPic::caption()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, cap);
    QFETCH(QByteArray, diskCap);
    QFETCH(QString, caption);
    Viewer v;
    const QByteArray picture = Encoded(QSize(300, 200), "PNG");
    if (where == u"archive") {
        // Archive entries are named with backslashes, loose files with forward slashes. Picture()
        // has to give the same forward-slash path for both.
        std::vector<std::pair<QString, QByteArray>> files{{u"dat\\img\\photo.jpg"_s, picture}};
        if (!cap.isNull())
            files.push_back({u"dat\\img\\photo.cap"_s, cap});
        v.f.pack(files);
        if (!diskCap.isNull())
            v.f.writeDisk(u"dat/img/photo.cap"_s, diskCap);
    } else {
        v.f.writeDisk(u"dat/img/photo.jpg"_s, picture);
        if (!cap.isNull())
            v.f.writeDisk(u"dat/img/photo.cap"_s, cap);
    }
    TfrmViewPic& form = v.show(u"img/photo.jpg"_s);
    QVERIFY(form.HasViewer());
    QVERIFY(form.Html()->MoveCursor);
    QCOMPARE(form.Picture(), v.f.folder() + u"dat/img/photo.jpg"_s);
    QCOMPARE(form.windowTitle(), caption);
    // The label inside the window must follow the window title, not merely the title bar.
    QCOMPARE(form.stract()->Find<TSkLabel>(u"title"_s)->FullCaption, caption);
    QCOMPARE(ShownImage(*form.Html(), form.Picture()).size(), QSize(300, 200));
    // A missing or empty caption file is an ordinary case and must not raise a message.
    QVERIFY(v.f.platform.dialogs.entries().isEmpty());
}

void TestViewPic::fitsThePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PNG") << u"photo.png"_s << Encoded(QSize(300, 200), "PNG");
    // From here on name and content disagree, so a loader that trusted the extension would fail.
    QTest::newRow("PNG named JPEG") << u"photo.jpg"_s << Encoded(QSize(300, 200), "PNG");
    QTest::newRow("JPEG named PNG") << u"photo.png"_s << Encoded(QSize(300, 200), "JPG");
    QTest::newRow("bitmap named GIF") << u"photo.gif"_s << Encoded(QSize(300, 200), "BMP");
}

void TestViewPic::fitsThePicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Viewer v;
    v.f.writeDisk(u"dat/img/"_s + name, bytes);
    TfrmViewPic& form = v.show(u"img/"_s + name);
    TSkHtml& html = *form.Html();
    QCOMPARE(ShownImage(html, form.Picture()).size(), QSize(300, 200));
    form.show();
    // Lets the pending show and layout events run, so that the sizes below are final.
    QCoreApplication::processEvents();
    QVERIFY(!form.isMaximized());
    QCOMPARE(form.size(), form.NeededSize());
    // The user may enlarge the window but not shrink it below what the picture needs.
    QCOMPARE(form.minimumSize(), form.NeededSize());
    // The panel is one pixel wider and higher than the laid-out page: no scroll bars.
    QTextDocument& page = *html.Viewer->document();
    QVERIFY(page.idealWidth() >= 300);
    // The ideal width can be fractional, so it is rounded up before the spare pixel is added: a
    // page 316.4 wide needs a panel of 317 + 1 = 318.
    QCOMPARE(html.width(), int(std::ceil(page.idealWidth())) + 1);
    QCOMPARE(html.height(), int(std::ceil(page.size().height())) + 1);
    QVERIFY(!html.HorzBar->isVisible());
    QVERIFY(!html.VertBar->isVisible());
    // Centred in the work area.
    QCOMPARE(form.geometry().center(), QRect(0, 0, 1280, 1024).center());
}

void TestViewPic::tooLargeForTheScreen_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close button") << false;
}

void TestViewPic::tooLargeForTheScreen()
{
    QFETCH(bool, escape);
    Viewer v;
    // Overrides the 1280 by 1024 area that Viewer has just set. The 1200 by 900 picture exceeds it
    // both ways, which is why both scroll bars are expected.
    const ScreenArea small(QRect(0, 0, 640, 480));
    v.f.writeDisk(u"dat/img/big.png"_s, Encoded(QSize(1200, 900), "PNG"));
    TfrmViewPic& form = v.show(u"img/big.png"_s);
    // Taken before the modal run, to prove that showing the window maximized leaves no lasting
    // change in its flags.
    const Qt::WindowFlags designed = form.windowFlags();
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    // Each flag starts at the value that fails the checks below, so a callback that never ran
    // cannot pass for success.
    bool shown = false;
    bool onTop = true;
    bool buttonShown = false;
    bool scrolls = false;
    // Set up before ShowModal(), which returns only once this callback has closed the window. Esc
    // is sent to the page's viewer, so the form has to react to keys pressed inside the page.
    WhenShown<TfrmViewPic>([&](TfrmViewPic* window) {
        shown = window->isMaximized();
        scrolls = window->Html()->HorzBar->isVisible() && window->Html()->VertBar->isVisible();
        onTop = window->windowFlags() & Qt::WindowStaysOnTopHint;
        auto* close = qobject_cast<TSkButton*>(window->stract()->FindControl(u"but_close"_s));
        buttonShown = close && close->isVisible() && close->isEnabled();
        if (escape)
            QTest::keyClick(window->Html()->Viewer, Qt::Key_Escape);
        else if (close)
            close->click();
    });
    form.ShowModal();
    QVERIFY(shown);
    QVERIFY(!onTop);
    QCOMPARE(form.windowFlags(), designed);
    QVERIFY(buttonShown);
    QVERIFY(scrolls);
    QVERIFY(!form.isVisible());
}

void TestViewPic::saveAs_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("message");
    QTest::newRow("from the archive")
        << u"archive"_s << u"copy.jpg"_s << u"copy.jpg"_s << QString();
    QTest::newRow("from the disk") << u"disk"_s << u"copy.jpg"_s << u"copy.jpg"_s << QString();
    // The picture's extension is added only when the chosen name has none: copy becomes copy.jpg,
    // while copy.dat in the next row stays as typed.
    QTest::newRow("no extension given") << u"disk"_s << u"copy"_s << u"copy.jpg"_s << QString();
    QTest::newRow("another extension kept")
        << u"disk"_s << u"copy.dat"_s << u"copy.dat"_s << QString();
    QTest::newRow("cancelled") << u"disk"_s << QString() << QString() << QString();
    QTest::newRow("picture gone") << u"gone"_s << u"copy.jpg"_s << QString()
                                  << u"Не найден файл \r\n%1dat/img/photo.jpg"_s;
}

void TestViewPic::saveAs()
{
    QFETCH(QString, where);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, message);
    Viewer v;
    const QByteArray bytes = JpegWithTail();
    // The value "gone" matches neither branch, so the picture exists nowhere when the viewer is
    // asked to save it.
    if (where == u"archive")
        v.f.pack({{u"dat\\img\\photo.jpg"_s, bytes}});
    else if (where == u"disk")
        v.f.writeDisk(u"dat/img/photo.jpg"_s, bytes);
    TfrmViewPic& form = v.show(u"img/photo.jpg"_s);
    const QString out = v.f.folder() + u"out/"_s;
    QDir().mkpath(out);
    // A cancel has to reach the viewer as an empty name. Adding the folder without this check
    // would turn it into the path of the folder itself.
    v.f.platform.dialogs.setSaveFileName(chosen.isEmpty() ? QString() : out + chosen);
    form.ViewPicAction(u"save_as"_s);
    // The picture's own name and extension are proposed, each pattern written once.
    QCOMPARE(FileNameOf(v.f.platform.dialogs.lastFolder()), u"photo.jpg"_s);
    QCOMPARE(QtFileFilter(v.f.platform.dialogs.lastFilter()), u"Картинка (*.jpg);;Все файлы (*)"_s);
    QCOMPARE(v.f.platform.dialogs.texts(RecordingDialogs::Kind::Message),
             message.isEmpty() ? QStringList() : QStringList{message.arg(v.f.folder())});
    const QStringList files = QDir(out).entryList(QDir::Files);
    // Lists the whole folder, so a cancelled or failed save that left an empty file behind is
    // caught too.
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        QFile file(out + written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares whole contents: the tail after the JPEG's end survives only if the bytes are
        // copied as they are.
        QCOMPARE(file.readAll(), bytes);
    }
}

void TestViewPic::wallpaper()
{
    Viewer v;
    // A PNG under a JPEG's name: read by its first bytes.
    v.f.pack({{u"dat\\img\\photo.jpg"_s, Encoded(QSize(300, 200), "PNG")}});
    TfrmViewPic& form = v.show(u"img/photo.jpg"_s);
    form.ViewPicAction(u"wallpaper"_s);
    // The system has to be handed a file in its own folder, since the picture may exist only
    // inside the archive.
    const QString file = v.f.platform.system.windowsFolder() + u"Sailboat.bmp"_s;
    QCOMPARE(v.f.platform.system.wallpapers(), (QList<FakeSystem::Wallpaper>{{file, false}}));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // BM is the signature of a Windows bitmap, so the PNG was really converted and not just copied
    // under a new name.
    QVERIFY(written.read(2) == "BM");
    QCOMPARE(QImage(file).size(), QSize(300, 200));
    QVERIFY(v.f.platform.dialogs.entries().isEmpty());
}

void TestViewPic::wallpaperRefused()
{
    // A desktop that takes no wallpaper from programs: the child hears so, and the program's
    // settings do not claim a wallpaper.
    Viewer v;
    v.f.pack({{u"dat\\img\\photo.jpg"_s, Encoded(QSize(300, 200), "PNG")}});
    TfrmViewPic& form = v.show(u"img/photo.jpg"_s);
    // Set before the command runs, as the viewer learns of the refusal only from the result of
    // that call.
    v.f.platform.system.setWallpaperResult(false);
    form.ViewPicAction(u"wallpaper"_s);
    const QStringList told = v.f.platform.dialogs.texts(RecordingDialogs::Kind::Message);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(u"не принимает обои"_s), qPrintable(told.front()));
    QVERIFY(v.f.platform.settings.value(u"Control Panel\\Desktop"_s, u"Wallpaper"_s, QString())
                .toString()
                .isEmpty());
}

void TestViewPic::otherCommands()
{
    Viewer v;
    TfrmViewPic& form = v.open();
    // No picture is loaded here. An unknown command is reported by its bare name, zoom, without
    // the argument after the star, and neither the part after the slashes nor the empty action
    // adds a text.
    form.ViewPicAction(u"zoom*2//save_as"_s);
    form.ViewPicAction(QString());
    QCOMPARE(v.f.platform.dialogs.texts(), QStringList{u"zoom"_s});
}

void TestViewPic::fallsBackToThePlainWindow_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("no structure file") << QString();
    QTest::newRow("no panel html") << ViewScreen(false);
}

void TestViewPic::fallsBackToThePlainWindow()
{
    QFETCH(QString, screen);
    Viewer v(screen);
    v.f.writeDisk(u"dat/img/photo.png"_s, Encoded(QSize(300, 200), "PNG"));
    QVERIFY(!v.open().HasViewer());
    // The form above only proves that no viewer can be built. ShowPictureWindow opens a window of
    // its own, so the probe is removed first.
    v.form.reset();
    QSize shown;
    // Without a label the size stays invalid, and the comparison below fails.
    WhenShown<QDialog>([&](QDialog* dialog) {
        if (auto* label = dialog->findChild<QLabel*>())
            shown = label->pixmap().size();
        dialog->reject();
    });
    ShowPictureWindow(v.f.folder() + u"dat/page.html"_s, u"img/photo.png"_s);
    QCOMPARE(shown, QSize(300, 200));
    QVERIFY(v.f.platform.dialogs.entries().isEmpty());
}

void TestViewPic::pictureLinkOpensTheViewer()
{
    Viewer v;
    v.f.pack({{u"dat\\page.html"_s, Page(u"P"_s, u"<a href=\"img/photo.jpg\">the picture</a>"_s)},
              {u"dat\\img\\photo.jpg"_s, Encoded(QSize(300, 200), "JPG")},
              {u"dat\\img\\photo.cap"_s, u"Озеро"_s.toUtf8()}});
    TSkHtml html;
    html.resize(400, 300);
    html.show();
    html.LoadFile(u"dat\\page.html"_s);
    QString picture;
    QString caption;
    // In place before the click, because the link opens the viewer modally and this callback is
    // what closes it. Title and path are copied out while the window is still there.
    WhenShown<TfrmViewPic>([&](TfrmViewPic* window) {
        picture = window->Picture();
        caption = window->windowTitle();
        window->CloseModal(1);
    });
    ClickLink(*html.Viewer, u"the picture"_s);
    QCOMPARE(picture, v.f.folder() + u"dat/img/photo.jpg"_s);
    QCOMPARE(caption, u"Озеро"_s);
}

void TestViewPic::handbookPicture()
{
    // The shipped screen and a picture of the handbook, read from content/ as loose files.
    const QString content = QString::fromUtf8(TRAINER_CONTENT) + u"/"_s;
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    // Drops whatever archive an earlier test left open; otherwise its entries could answer for the
    // loose files.
    CloseArchive();
    OpenArchive(content + u"interface.dat"_s); // none: the folder's files
    const ScreenArea area(QRect(0, 0, 1280, 1024));
    TfrmViewPic form;
    QVERIFY(form.HasViewer());
    QVERIFY2(form.stract()->buildErrors().isEmpty(),
             qPrintable(form.stract()->buildErrors().join(u'|')));
    // The link climbs two folders from dat/help/child to dat and then enters img, which gives the
    // path checked next.
    form.Show(content + u"dat/help/child/add10.html"_s, u"../../img/help_add10.png"_s);
    QCOMPARE(form.Picture(), content + u"dat/img/help_add10.png"_s);
    // The expected caption is read from the caption file itself, so rewording that file does not
    // break the test; only an empty first line does.
    const QString caption = FirstLine(content + u"dat/img/help_add10.cap"_s);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(form.windowTitle(), caption);
    form.show();
    QCoreApplication::processEvents();
    QVERIFY(!form.isMaximized());
    QCOMPARE(ShownImage(*form.Html(), form.Picture()).size(), QSize(460, 150));
    QVERIFY(!form.Html()->HorzBar->isVisible());
    QVERIFY(!form.Html()->VertBar->isVisible());
    // Every button has its room in the window.
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        // Hidden buttons take no room, and names starting with an underscore are left out of the
        // check.
        if (!button->isVisible() || button->objectName().startsWith(u'_'))
            continue;
        // A button's position is relative to its parent, so it is mapped to the form before the
        // two rectangles are compared.
        const QRect inForm(button->mapTo(&form, QPoint()), button->size());
        QVERIFY2(form.rect().contains(inForm), qPrintable(button->text()));
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
    }
    // Set this variable to a file name to keep a picture of the window for a look by eye; normally
    // nothing is written.
    const QString out = qEnvironmentVariable("TRAINER_VIEWPIC_PNG");
    if (!out.isEmpty())
        form.grab().save(out);
    // The page's margins take the panel's colour, skin or not.
    THtmlViewer& viewer = *form.Html()->Viewer;
    QCOMPARE(viewer.grab().toImage().pixelColor(1, 1), viewer.defBackground());
    QVERIFY(platform.dialogs.entries().isEmpty());
}

void TestViewPic::shippedMenuAndKeys()
{
    const QString content = QString::fromUtf8(TRAINER_CONTENT) + u"/"_s;
    ScopedPlatform platform;
    platform.system.setProgramFolder(content);
    CloseArchive();
    OpenArchive(content + u"interface.dat"_s); // none: the folder's files
    const ScreenArea area(QRect(0, 0, 1280, 1024));
    RecordingPrintDialog printDialog;
    // The dialog declines, so nothing is printed, but it still counts the call.
    printDialog.accept = false;
    IPrintDialog* old = SetPrintDialog(&printDialog);
    {
        // The inner block destroys the form before the former print dialog is put back.
        TfrmViewPic form;
        form.Show(content + u"dat/help/child/add10.html"_s, u"../../img/help_add10.png"_s);
        const QString caption = form.windowTitle();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The menu of the picture: save under the picture's caption, print, wallpaper, close.
        auto* menu = form.Html()->findChild<QMenu*>();
        // The panel is searched first because the form can own a second menu, _skSystemMenu, which
        // this wider search might find instead.
        if (!menu)
            menu = form.findChild<QMenu*>(QString(), Qt::FindChildrenRecursively);
        QVERIFY(menu);
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text();
        QCOMPARE(items, (QStringList{u"Сохранить как…"_s, u"Печать…"_s, u"Сделать обоями"_s,
                                     u"Закрыть"_s}));
        // Cancelling is enough here, as only the proposed name matters. This picture has a
        // caption, so that is proposed; in saveAs() there is none and the file's own name is used.
        platform.dialogs.setSaveFileName(QString());
        form.ViewPicAction(u"save_as"_s);
        QCOMPARE(FileNameOf(platform.dialogs.lastFolder()), caption + u".png"_s);
        // Ctrl+P prints the picture through the preview.
        WhenShown<TfrmPreviewForm>([](TfrmPreviewForm* preview) {
            preview->PrintSelect();
            preview->CloseModal(1);
        });
        QTest::keyClick(form.Html()->Viewer, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printDialog.calls, 1);
        // A right click on the picture opens its menu alone: no system menu waits under it
        // for the next Esc.
        // As the window system gives it: the press, then the request for a menu.
        QWidget* page = form.Html()->Viewer->viewport();
        QTest::mousePress(page, Qt::RightButton, {}, QPoint(40, 40));
        // QTest's mouse press does not produce a menu request, so one is built with both local and
        // global positions and sent by hand.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(40, 40),
                                  page->mapToGlobal(QPoint(40, 40)));
        QCoreApplication::sendEvent(page, &request);
        QTest::mouseRelease(page, Qt::RightButton, {}, QPoint(40, 40));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), menu);
        const auto* system = form.findChild<QMenu*>(u"_skSystemMenu"_s);
        // Either no system menu was created or it is not showing; both are right.
        QVERIFY(!system || !system->isVisible());
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The menu closed with Esc, the next Esc closes the picture.
        menu->popup(form.mapToGlobal(QPoint(40, 60)));
        // The key has to reach an open menu. Sent too early it would not close it, and the next
        // Esc would not reach the page.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTest::keyClick(form.Html()->Viewer, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
    SetPrintDialog(old);
}

void TestViewPic::printsAPicture()
{
    HtmlFixture f;
    // Only the preview's screen is supplied, so printing must work without the viewer's structure
    // file.
    Screen::Write(f.platform, u"struct_print.txt"_s,
                  u"[preview]\ntype=form\nwidth=700\nheight=500\n"_s
                  u"[ScrollBox]\ntype=scroll_box\nalign=client\n"_s);
    f.writeDisk(u"dat/img/photo.jpg"_s, Encoded(QSize(300, 200), "PNG"));
    RecordingPrintDialog dialog;
    // The accepted print goes to this file, which is read back below as a PDF.
    dialog.file = f.folder() + u"out.pdf"_s;
    IPrintDialog* old = SetPrintDialog(&dialog);
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    int pages = 0;
    QSize picture;
    // The values are read inside the callback because the preview is gone once PrintPicture
    // returns. The image is looked up by its full path, although the picture was named by a
    // relative one with backslashes.
    WhenShown<TfrmPreviewForm>([&](TfrmPreviewForm* preview) {
        pages = preview->Printer().pageCount();
        picture =
            preview->Viewer()
                .document()
                ->resource(QTextDocument::ImageResource, QUrl(f.folder() + u"dat/img/photo.jpg"_s))
                .value<QImage>()
                .size();
        preview->PrintSelect();
        preview->CloseModal(1);
    });
    // What "img_print" of a picture control calls.
    PrintPicture(&owner, u"dat\\img\\photo.jpg"_s);
    SetPrintDialog(old);
    QCOMPARE(pages, 1);
    QCOMPARE(picture, QSize(300, 200));
    QCOMPARE(dialog.calls, 1);
    QFile pdf(dialog.file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray printed = pdf.readAll();
    // A PDF also has a /Type /Pages node for its page tree. The final [^s] leaves that out, so one
    // printed page counts as 1 and not 2.
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    QCOMPARE(QString::fromLatin1(printed).count(page), 1);
    // The picture must be in the file as an image object; a blank page would pass the page count.
    QVERIFY(printed.contains("/Subtype /Image"));
    // The hidden panel is gone with the preview.
    QVERIFY(owner.findChildren<TSkHtml*>().isEmpty());
}

namespace {

void RegisterHtml(TSkRegistry& registry)
{
    // The screens above use type=html and the tests run html commands, so both are registered
    // before any form is built.
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
}

} // namespace

// The class with Q_OBJECT lives in this source, so the generated moc code has to be included after
// it.
SK_TEST_MAIN_WITH(TestViewPic, RegisterHtml)
#include "tst_viewpic.moc"
