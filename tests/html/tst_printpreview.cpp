/*
 * Tests the print preview from its arithmetic up to the whole window. The page layout and the
 * caption patterns are checked as plain functions; other cases open a preview form on a viewer
 * with one page per paragraph. That form is built from a screen text written here and driven by
 * commands, combo picks and mouse clicks. A page header callback notes each page as it is
 * formatted or printed, which shows what was printed and whether pages were formatted again.
 * Opening the form already formats them, so the notes are cleared before a later step is measured.
 */
#include "HtmlFixture.h"
#include "HtmlTypes.h"
#include "HtmlViewer.h"
#include "PrintPreview.h"
#include "PrintViewer.h"
#include "ScreenFixture.h"
#include "TGoPageForm.h"
#include "TPrnStatusForm.h"
#include "TSkHtml.h"
#include "TfrmPreviewForm.h"
#include "ViewerFixture.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkLabel.h"
#include "controls/TSkSpeedButton.h"
#include "skCommands.h"
#include "skObjectTypes.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every control of the preview, small; "pages" and "zoom" are left out where a case asks.
QString PreviewScreen(bool scrollBox = true)
{
    QString text = u"[preview]\ntype=form\nwidth=900\nheight=640\n"_s
                   u"[bar]\ntype=panel\nmaster=preview\nalign=top\nheight=40\n"_s;
    // The 17 buttons stand 32 pixels apart and so end before 17 * 32 = 544, clear of the zoom
    // combo at 560. A further command would still fit in front of it only up to that limit.
    int left = 0;
    for (const char* command :
         {"first_page", "prev_page", "next_page", "last_page", "goto_page", "one_page", "two_page",
          "fit_page", "fit_width_page", "zoom_page", "move_page", "print_zoom", "num_page",
          "orient_page", "print", "print_event", "print_no_event"}) {
        // The first arg fills both places of %1, so the section name and the action are the same
        // command; the second fills the left edge.
        text += u"[b_%1]\ntype=sp_button\nmaster=bar\nleft=%2\ntop=2\nwidth=30\nheight=30\n"
                u"action=%1\n"_s.arg(QString::fromLatin1(command))
                    .arg(left);
        left += 32;
    }
    // The captions are patterns that the form fills in with FormatPattern. The zoom captions hold
    // no percent sign, yet the labels read "100%": the form adds the sign to the number.
    text += u"[c_zoom]\ntype=combo_box\nmaster=bar\nleft=560\ntop=2\nwidth=120\naction=zoom\n"_s
            u"[c_page]\ntype=combo_box\nmaster=bar\nleft=690\ntop=2\nwidth=60\n"_s
            u"action=select_page\n"_s
            u"[foot]\ntype=panel\nmaster=preview\nalign=bottom\nheight=30\n"_s
            u"[label_number]\ntype=label\nmaster=foot\nleft=0\nwidth=200\n"_s
            u"caption=Страница %d из %d\n"_s
            u"[label_zoom]\ntype=label\nmaster=foot\nleft=210\nwidth=200\n"_s
            u"caption=Масштаб: %.0f\n"_s
            u"[label_zoom_print]\ntype=label\nmaster=foot\nleft=420\nwidth=200\n"_s
            u"caption=Печать: %.0f\n"_s;
    // Without this section the form lacks the one control it cannot work without;
    // missingScrollBoxRefuses asks for that.
    if (scrollBox)
        text += u"[ScrollBox]\ntype=scroll_box\nmaster=preview\nalign=client\n"_s;
    return text;
}

// A page a paragraph, each forced onto a page of its own.
QString Pages(int count)
{
    // The first paragraph has no page break before it, so count paragraphs give count pages.
    QString body;
    for (int i = 1; i <= count; ++i)
        body += (i == 1 ? u"<p>"_s : u"<p style=\"page-break-before: always\">"_s) +
                u"Страница номер %1</p>"_s.arg(i);
    return QString::fromUtf8(Page(u"P"_s, body));
}

// Portrait with margins of 10 mm. The margins matter to hugeZoomPaintsOnlyTheExposed, which
// expects the corner of the page to be blank.
QPageLayout A4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// Counts the page objects in the raw file. The last part of the pattern keeps "/Type /Pages", the
// node that groups them, out of the count. A file that cannot be opened gives -1, which no
// expected count equals.
int PdfPages(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(u"/Type\\s*/Page[^s]"_s);
    return int(QString::fromLatin1(pdf.readAll()).count(page));
}

// A preview of a viewer with count pages on A4, built from the small screen.
struct Preview
{
    // The screen text has to be in place before open, because the form reads it while it is being
    // built. The header callback notes page numbers from 1, both when pages are formatted and when
    // they are printed.
    explicit Preview(int count, const QString& screen = PreviewScreen())
    {
        Screen::Write(f.platform, u"struct_print.txt"_s, screen);
        viewer.loadFromString(Pages(count));
        viewer.setPageHeader([this](QPainter&, int page, const QRectF&) { headers << page; });
    }
    // Builds the form, which formats all pages at once; the caller can check aborted right after.
    // The helpers below use the form and so need this call first.
    TfrmPreviewForm& open()
    {
        form = std::make_unique<TfrmPreviewForm>(nullptr, viewer, A4());
        form->resize(900, 640);
        return *form;
    }
    void run(const QString& command) { form->stract().RunAction(command); }
    TSkSpeedButton* button(const QString& command) const
    {
        return form->stract().FindSpeedButtonByAction(command, QString());
    }
    // The result of the cast is used unchecked, so the name has to be that of a label in the
    // screen text.
    QString label(const QString& name) const
    {
        return qobject_cast<TSkLabel*>(form->stract().FindControl(name))->text();
    }
    TSkComboBox* combo(const QString& action) const
    {
        return qobject_cast<TSkComboBox*>(form->stract().FindComboByAction(action));
    }

    // Members are destroyed from the last to the first: the form goes before the viewer it shows,
    // and the fixture goes last.
    HtmlFixture f;
    THtmlViewer viewer;
    QList<int> headers;
    std::unique_ptr<TfrmPreviewForm> form;
};

} // namespace

// The print preview: page layout, navigation, zoom by mouse, printing, and its faults.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void formatPattern_data();
    void formatPattern();
    void zoomItems();
    void entryNeedsADestination_data();
    void entryNeedsADestination();
    void missingScrollBoxRefuses();
    void navigation_data();
    void navigation();
    void goToPage();
    void selectPage();
    void printEvenOdd_data();
    void printEvenOdd();
    void printSelect_data();
    void printSelect();
    void cancelFirstFormatting();
    void cancelLaterFormattingKeepsIndexesInRange();
    void zoomClicks_data();
    void zoomClicks();
    void printScaleClicks_data();
    void printScaleClicks();
    void twoPagesFromWholePage();
    void orientationAndClose();
    void pageNumbers();
    void dragMovesThePage();
    void hugeZoomPaintsOnlyTheExposed();
    void htmlPreviewCommand();
    void statusDialogText();
};

// The item is an index in the zoom combo, or -1 without a combo. The page rectangles lie inside
// the container, which is the widget that the scroll box scrolls.
void TestPrintPreview::layout_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("two");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("page1");
    QTest::addColumn<QRect>("page2");
    QTest::addColumn<QSize>("container");
    // A4 at 600 pixels per inch, a 96 pixels per inch form, a page area of 700 x 500.
    QTest::newRow("whole page") << 0 << 0.0 << false << 0.4276 << QRect(180, 10, 339, 480)
                                << QRect() << QSize(699, 500);
    QTest::newRow("no zoom combo")
        << -1 << 0.0 << false << 0.4276 << QRect(180, 10, 339, 480) << QRect() << QSize(699, 500);
    // The width of 700 less a margin of 10 on each side leaves 680. The paper is 4960 * 96 / 600 =
    // 793.6 form pixels wide, so the zoom is 680 / 793.6 = 0.8569 and the height 1122.56 * 0.8569,
    // about 962. With both margins the container is 982 high.
    QTest::newRow("page width") << 1 << 0.0 << false << 0.8569 << QRect(10, 10, 680, 962) << QRect()
                                << QSize(700, 982);
    // At zoom 1 the page is 793.6 x 1122.56, rounded to 794 x 1123, and the container is 20 larger
    // each way.
    QTest::newRow("100%") << 6 << 0.0 << false << 1.0 << QRect(10, 10, 794, 1123) << QRect()
                          << QSize(814, 1143);
    // Item 2 computes no zoom and takes lastZoom. The page of 397 is centred in 699: (699 - 397) /
    // 2 = 151.
    QTest::newRow("manual keeps the last")
        << 2 << 0.5 << false << 0.5 << QRect(151, 10, 397, 561) << QRect() << QSize(699, 581);
    // Each page is 198 wide and the gap is 20, together 416. The pair starts at (699 - 416) / 2,
    // cut to 141, and the second page at 141 + 198 + 20 = 359.
    QTest::newRow("25%, two pages") << 3 << 0.0 << true << 0.25 << QRect(141, 109, 198, 281)
                                    << QRect(359, 109, 198, 281) << QSize(699, 499);
    // An index beyond the list is treated as 100%, with the same result as item 6.
    QTest::newRow("unknown item") << 40 << 0.0 << false << 1.0 << QRect(10, 10, 794, 1123)
                                  << QRect() << QSize(814, 1143);
}

void TestPrintPreview::layout()
{
    QFETCH(int, item);
    QFETCH(double, last);
    QFETCH(bool, two);
    QFETCH(double, zoom);
    QFETCH(QRect, page1);
    QFETCH(QRect, page2);
    QFETCH(QSize, container);
    TPreviewLayoutInput in;
    in.paper = QSize(4960, 7016);
    in.printerDpiX = 600;
    in.printerDpiY = 600;
    in.formDpi = 96;
    in.client = QSize(700, 500);
    in.zoomItem = item;
    in.lastZoom = last;
    in.twoPages = two;
    const TPreviewLayout out = ComputePreviewLayout(in);
    // The expected zooms are given to four decimals, so half of the last one is the tolerance.
    QVERIFY2(qAbs(out.zoom - zoom) < 5e-5, qPrintable(QString::number(out.zoom)));
    QCOMPARE(out.page1, page1);
    QCOMPARE(out.page2, page2);
    QCOMPARE(out.container, container);

    // Without a paper the zoom stays.
    in.paper = QSize();
    // Item 0 would compute a zoom from the paper size. With an empty size there is nothing to
    // divide by, and the last zoom comes back.
    in.lastZoom = 0.7;
    in.zoomItem = 0;
    QCOMPARE(ComputePreviewLayout(in).zoom, 0.7);
}

// A pattern is filled in completely or returned as it stands. That holds for conversions outside
// the small supported set, for missing values and for values that do not fit the conversion.
void TestPrintPreview::formatPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("page counter") << u"Страница %d из %d"_s << QList<double>{3, 5}
                                  << u"Страница 3 из 5"_s;
    QTest::newRow("rounded zoom") << u"Масштаб: %.0f"_s << QList<double>{42.76} << u"Масштаб: 43"_s;
    QTest::newRow("two decimals") << u"%.2f"_s << QList<double>{42.757} << u"42.76"_s;
    QTest::newRow("percent sign") << u"%d%%"_s << QList<double>{50} << u"50%"_s;
    QTest::newRow("text conversion") << u"%s"_s << QList<double>{7} << u"7"_s;
    // Values left over are ignored.
    QTest::newRow("no conversion") << u"Масштаб"_s << QList<double>{7} << u"Масштаб"_s;
    // One value for two conversions leaves both unfilled, so no half-filled text appears.
    QTest::newRow("more conversions than values")
        << u"%d из %d"_s << QList<double>{3} << u"%d из %d"_s;
    QTest::newRow("unknown conversion") << u"%x"_s << QList<double>{3} << u"%x"_s;
    QTest::newRow("width") << u"%5d"_s << QList<double>{3} << u"%5d"_s;
    QTest::newRow("lone percent") << u"100%"_s << QList<double>{3} << u"100%"_s;
    QTest::newRow("precision without digits") << u"%.f"_s << QList<double>{3} << u"%.f"_s;
    QTest::newRow("huge precision") << u"%.99f"_s << QList<double>{3} << u"%.99f"_s;
    // Neither NaN nor 1e300 can be turned into an integer, so these two rows keep the pattern.
    QTest::newRow("not a number") << u"%d"_s << QList<double>{qQNaN()} << u"%d"_s;
    QTest::newRow("huge value") << u"%d"_s << QList<double>{1e300} << u"%d"_s;
}

void TestPrintPreview::formatPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QList<double>, values);
    QFETCH(QString, text);
    QCOMPARE(FormatPattern(pattern, values), text);
}

void TestPrintPreview::zoomItems()
{
    Preview p(1);
    p.open();
    TSkComboBox* zoom = p.combo(u"zoom"_s);
    QStringList items;
    for (int i = 0; i < zoom->count(); ++i)
        items << zoom->itemText(i);
    // Other code here uses these positions: 0 is the whole page, 1 the page width, 2 manual, and
    // the fixed scales start at 3, with 100% at 6 and 400% at 11. Moving an entry changes what
    // those tests pick.
    QCOMPARE(items, (QStringList{u"Страница целиком"_s, u"По ширине страницы"_s, u"Вручную"_s,
                                 u"25%"_s, u"50%"_s, u"75%"_s, u"100%"_s, u"125%"_s, u"150%"_s,
                                 u"200%"_s, u"300%"_s, u"400%"_s}));
    QCOMPARE(zoom->currentIndex(), 0);
    QVERIFY(zoom->ReadOnly());
    QVERIFY(p.combo(u"select_page"_s)->ReadOnly());
    // Item "100%" at 96 pixels per inch: the page's own size in the form's pixels.
    zoom->setCurrentIndex(6);
    // The paper size is in printer pixels, 600 to the inch, so 96 / 600 turns it into form pixels.
    const QSize paper = p.form->Printer().paperSize();
    QCOMPARE(p.form->Page1()->size(),
             QSize(qRound(paper.width() * 96 / 600.0), qRound(paper.height() * 96 / 600.0)));
    QCOMPARE(p.label(u"label_zoom"_s), u"Масштаб: 100%"_s);
}

void TestPrintPreview::entryNeedsADestination_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("opened");
    QTest::newRow("printer") << u"Office"_s << true << true;
    QTest::newRow("printer, no PDF") << u"Office"_s << false << true;
    QTest::newRow("only PDF") << QString() << true << true;
    QTest::newRow("neither") << QString() << false << false;
}

void TestPrintPreview::entryNeedsADestination()
{
    QFETCH(QString, printer);
    QFETCH(bool, pdf);
    QFETCH(bool, opened);
    Preview p(2);
    // Together with the PDF switch this sets which destinations exist. Either one is enough for
    // the preview to open.
    p.f.platform.system.setPrinter(printer);
    SetPdfDestination(pdf);
    bool shown = false;
    // The handler has to be set before the call, since the preview is modal and the handler is
    // what closes it. It is left out where no form should appear.
    if (opened)
        WhenShown<TfrmPreviewForm>([&](TfrmPreviewForm* form) {
            shown = true;
            form->CloseModal(1);
        });
    const bool result = PrintPreview(nullptr, p.viewer);
    // The switch is shared by all tests, so it is set back before the checks: a failed one leaves
    // the function at once.
    SetPdfDestination(true);
    QCOMPARE(result, opened);
    QCOMPARE(shown, opened);
    QCOMPARE(p.f.platform.dialogs.texts(RecordingDialogs::Kind::Message),
             opened ? QStringList() : QStringList{u"Принтер не найден."_s});
}

void TestPrintPreview::missingScrollBoxRefuses()
{
    Preview p(2, PreviewScreen(false));
    TfrmPreviewForm& form = p.open();
    QVERIFY(form.aborted());
    QVERIFY(!form.ScrollBox());
    QVERIFY(p.headers.isEmpty()); // nothing was formatted
    QStringList shown;
    // Messages of every kind are gathered, so the test does not depend on the kind of dialog the
    // error is shown in.
    for (const auto& entry : p.f.platform.dialogs.entries())
        shown << entry.text;
    QVERIFY2(shown.join(u'|').contains(u"GetComponent. Не найден контрол: ScrollBox"_s),
             qPrintable(shown.join(u'|')));
    // The entry opens nothing either.
    p.form.reset();
    QVERIFY(!PrintPreview(nullptr, p.viewer));
}

// The last column has a digit for each of the five buttons, 1 for enabled, in the order of the
// comment beside it.
void TestPrintPreview::navigation_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("enabled"); // first prev next last goto
    // A single page leaves nowhere to go, so even the go-to button is off.
    QTest::newRow("one page") << 1 << u"next_page"_s << 0 << u"00000"_s;
    // The "nil" command changes nothing, so this row shows the state right after opening.
    QTest::newRow("start") << 5 << u"nil"_s << 0 << u"00111"_s;
    QTest::newRow("next") << 5 << u"next_page"_s << 1 << u"11111"_s;
    // At the end the forward buttons are off, but go-to stays on, since there are other pages to
    // choose.
    QTest::newRow("last") << 5 << u"last_page"_s << 4 << u"11001"_s;
    QTest::newRow("next past the end") << 5 << u"last_page//next_page"_s << 4 << u"11001"_s;
    QTest::newRow("prev from the start") << 5 << u"prev_page"_s << 0 << u"00111"_s;
    // The text after the "*" is an argument, and it does not change the step.
    QTest::newRow("first") << 5 << u"next_page*x"_s << 1 << u"11111"_s;
}

void TestPrintPreview::navigation()
{
    QFETCH(int, pages);
    QFETCH(QString, command);
    QFETCH(int, current);
    QFETCH(QString, enabled);
    Preview p(pages);
    p.open();
    QCOMPARE(p.form->Printer().pageCount(), pages);
    // Only the first command of a string counts; here each runs alone.
    for (const QString& part : command.split(u"//"_s))
        p.run(part);
    QCOMPARE(p.form->CurrentPage(), current);
    QString state;
    for (const char* name : {"first_page", "prev_page", "next_page", "last_page", "goto_page"})
        state += p.button(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
    QCOMPARE(state, enabled);
    // CurrentPage counts from 0 and the label from 1, so index 4 of five reads "Страница 5 из 5".
    QCOMPARE(p.label(u"label_number"_s), u"Страница %1 из %2"_s.arg(current + 1).arg(pages));
    TSkComboBox* combo = p.combo(u"select_page"_s);
    QCOMPARE(combo->count(), pages);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(combo->itemText(pages - 1), QString::number(pages));
}

void TestPrintPreview::goToPage()
{
    Preview p(5);
    p.open();
    // The values are carried out of the handler and compared later, because a failed check inside
    // it would only leave the handler.
    int maximum = 0, value = 0;
    WhenShown<TGoPageForm>([&](TGoPageForm* dialog) {
        maximum = dialog->PageNum()->maximum();
        value = dialog->PageNum()->value();
        dialog->PageNum()->setValue(4);
        dialog->OKBtn()->click();
    });
    p.run(u"goto_page"_s);
    QCOMPARE(maximum, 5);
    QCOMPARE(value, 1);
    // The dialog counts pages from 1, so the 4 entered there is index 3.
    QCOMPARE(p.form->CurrentPage(), 3);
    // This time a page is entered but the dialog is left with Escape, so the entry must not take
    // effect.
    WhenShown<TGoPageForm>([&](TGoPageForm* dialog) {
        dialog->PageNum()->setValue(1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    p.run(u"goto_page"_s);
    QCOMPARE(p.form->CurrentPage(), 3);
}

void TestPrintPreview::selectPage()
{
    Preview p(5);
    p.open();
    p.combo(u"select_page"_s)->setCurrentIndex(2); // a pick raises "select_page"
    QCOMPARE(p.form->CurrentPage(), 2);
    QCOMPARE(p.label(u"label_number"_s), u"Страница 3 из 5"_s);
}

// Runs a print command of the preview with the dialog answering; the pages printed are in
// p.headers afterwards.
static void PrintThrough(Preview& p, RecordingPrintDialog& dialog, const QString& command)
{
    // The job goes into a PDF in the fixture's folder, where PdfPages can count its pages.
    dialog.file = p.f.folder() + u"out.pdf"_s;
    // The dialog belongs to the calling test and ends with it, so the previous one is put back
    // after the command.
    IPrintDialog* old = SetPrintDialog(&dialog);
    // Opening the form has noted every page already; what is in the list after the command comes
    // from the printing alone.
    p.headers.clear();
    p.run(command);
    SetPrintDialog(old);
}

void TestPrintPreview::printEvenOdd_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed");
    // Where all is true the from and to columns play no part: 1 to 1 stands there and still the
    // pages of the whole document are printed.
    QTest::newRow("even") << u"print_event"_s << true << 1 << 1 << QList<int>{2, 4};
    QTest::newRow("odd") << u"print_no_event"_s << true << 1 << 1 << QList<int>{1, 3, 5};
    // The range is applied together with the odd filter: of 2, 3 and 4 only 3 remains.
    QTest::newRow("odd of 2 to 4") << u"print_no_event"_s << false << 2 << 4 << QList<int>{3};
}

void TestPrintPreview::printEvenOdd()
{
    QFETCH(QString, command);
    QFETCH(bool, all);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    Preview p(5);
    p.open();
    RecordingPrintDialog dialog;
    dialog.all = all;
    dialog.from = from;
    dialog.to = to;
    PrintThrough(p, dialog, command);
    QCOMPARE(dialog.calls, 1);
    QCOMPARE(p.headers, printed);
    // One job: every page is in the one file.
    QCOMPARE(PdfPages(dialog.file), int(printed.size()));
}

void TestPrintPreview::printSelect_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed");
    QTest::newRow("pages 2 to 3") << true << false << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("all") << true << true << 1 << 1 << QList<int>{1, 2, 3, 4, 5};
    // An end beyond the last page is cut to it, so 4 to 9999 prints pages 4 and 5.
    QTest::newRow("past the end") << true << false << 4 << 9999 << QList<int>{4, 5};
    // A dialog that is not accepted prints nothing, whatever its range says.
    QTest::newRow("cancelled") << false << true << 1 << 1 << QList<int>();
}

void TestPrintPreview::printSelect()
{
    QFETCH(bool, accept);
    QFETCH(bool, all);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    Preview p(5);
    p.open();
    RecordingPrintDialog dialog;
    dialog.accept = accept;
    dialog.all = all;
    dialog.from = from;
    dialog.to = to;
    PrintThrough(p, dialog, u"print"_s);
    // The dialog is offered a range up to 9999, while the preset one is the real extent of the
    // document, 1 to 5.
    QCOMPARE(dialog.asked.maxPage, 9999);
    QCOMPARE(dialog.asked.fromPage, 1);
    QCOMPARE(dialog.asked.toPage, 5);
    QCOMPARE(p.headers, printed);
}

void TestPrintPreview::cancelFirstFormatting()
{
    Preview p(5);
    // "Отмена" while page 2 is formatted.
    p.viewer.setPageHeader([](QPainter&, int page, const QRectF&) {
        if (page == 2)
            if (auto* status = qobject_cast<TPrnStatusForm*>(QApplication::activeModalWidget()))
                status->cancelButton()->click();
    });
    QVERIFY(p.open().aborted());
    // The page being formatted when the cancel came still counts, so two are recorded. The form is
    // aborted all the same.
    QCOMPARE(p.form->Printer().pageCount(), 2);
    p.form.reset();
    // The viewer still has the cancelling header, so the new form is aborted in the same way and
    // the entry returns false.
    QVERIFY(!PrintPreview(nullptr, p.viewer));
}

void TestPrintPreview::cancelLaterFormattingKeepsIndexesInRange()
{
    Preview p(5);
    p.open();
    p.run(u"last_page"_s);
    QCOMPARE(p.form->CurrentPage(), 4);
    // The page numbers' formatting is cancelled before its first page: no pages at all.
    bool cancel = true;
    // A timer with interval 0 fires on each pass of the event loop, so it finds the status dialog
    // as soon as that handles events, before page 1 is formatted. A page header would come too
    // late for this.
    QTimer* watch = new QTimer(p.form.get());
    watch->setInterval(0);
    connect(watch, &QTimer::timeout, [&] {
        // The cancel is clicked only once the dialog has begun its work, which running tells.
        if (auto* status = qobject_cast<TPrnStatusForm*>(QApplication::activeModalWidget()))
            if (cancel && status->running())
                status->cancelButton()->click();
    });
    watch->start();
    p.run(u"num_page"_s);
    watch->stop();
    cancel = false;
    QCOMPARE(p.form->Printer().pageCount(), 0);
    // The old index 4 would point past the end of the empty list, so it has to fall back to 0. The
    // label then counts 0 of 0 rather than 1 of 0.
    QCOMPARE(p.form->CurrentPage(), 0);
    QCOMPARE(p.label(u"label_number"_s), u"Страница 0 из 0"_s);
    // None of the commands may move the index off 0, neither below it nor to "last", which without
    // pages would be -1.
    for (const char* command : {"next_page", "prev_page", "last_page", "first_page"}) {
        p.run(QString::fromLatin1(command));
        QCOMPARE(p.form->CurrentPage(), 0);
        QVERIFY(!p.button(QString::fromLatin1(command))->isEnabled());
    }
    QVERIFY(!p.button(u"goto_page"_s)->isEnabled());
    // Painting with no pages draws nothing and does not fail.
    QImage image(p.form->Box1()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    p.form->PaintPage(p.form->Box1(), painter, image.rect());
}

void TestPrintPreview::zoomClicks_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<double>("zoom");
    // A left click multiplies the zoom by 1.25 and a right click divides by it, so 1 / 1.25 gives
    // 0.8.
    QTest::newRow("left enlarges") << 1.0 << Qt::LeftButton << 1.25;
    QTest::newRow("right reduces") << 1.0 << Qt::RightButton << 0.8;
    QTest::newRow("no more at 20") << 20.0 << Qt::LeftButton << 20.0;
    QTest::newRow("no less at 0.1") << 0.1 << Qt::RightButton << 0.1;
}

void TestPrintPreview::zoomClicks()
{
    QFETCH(double, start);
    QFETCH(Qt::MouseButton, button);
    QFETCH(double, zoom);
    Preview p(2);
    p.open().show();
    // "Вручную" keeps the zoom it is given: reach the start by clicks from a known one.
    p.combo(u"zoom"_s)->setCurrentIndex(6);
    QCOMPARE(p.form->Zoom(), 1.0);
    QWidget* box = p.form->Box1();
    if (start == 20.0) {
        while (p.form->Zoom() < 20)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (start == 0.1) {
        while (p.form->Zoom() > 0.1)
            QTest::mouseClick(box, Qt::RightButton, {}, QPoint(5, 5));
    }
    // Steps by a factor of 1.25 need not land on 20 or 0.1 exactly. The two limit rows therefore
    // compare with the zoom reached here and not with the table.
    const double before = p.form->Zoom();
    QTest::mouseClick(box, button, {}, QPoint(box->width() / 2, box->height() / 4));
    const double expected = start == 1.0 ? zoom : before;
    QVERIFY2(qAbs(p.form->Zoom() - expected) < 1e-9, qPrintable(QString::number(p.form->Zoom())));
    // A click leaves the combo on manual, so a whole-page or page-width setting no longer applies
    // and both of its buttons are up.
    QCOMPARE(p.combo(u"zoom"_s)->currentIndex(), 2);
    QVERIFY(!p.button(u"fit_page"_s)->isChecked());
    QVERIFY(!p.button(u"fit_width_page"_s)->isChecked());
}

void TestPrintPreview::printScaleClicks_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("label");
    QTest::newRow("right prints smaller") << 1.0 << Qt::RightButton << 1.25 << u"Печать: 80%"_s;
    QTest::newRow("left prints larger") << 1.0 << Qt::LeftButton << 0.8 << u"Печать: 125%"_s;
    // From 2 upwards a right click changes nothing, and neither does a left click from 2/3
    // downwards. A scale that is already beyond the limit, as 3 or 1/2, is kept and not pulled
    // back to it.
    QTest::newRow("right at 2") << 2.0 << Qt::RightButton << 2.0 << u"Печать: 50%"_s;
    QTest::newRow("right at 3") << 3.0 << Qt::RightButton << 3.0 << u"Печать: 33%"_s;
    QTest::newRow("left at 2/3") << 2.0 / 3.0 << Qt::LeftButton << 2.0 / 3.0 << u"Печать: 150%"_s;
    QTest::newRow("left at 1/2") << 0.5 << Qt::LeftButton << 0.5 << u"Печать: 200%"_s;
}

void TestPrintPreview::printScaleClicks()
{
    QFETCH(double, scale);
    QFETCH(Qt::MouseButton, button);
    QFETCH(double, after);
    QFETCH(QString, label);
    Preview p(3);
    // Set before the form is opened, so the first formatting already uses this scale.
    p.viewer.setPrintScale(scale);
    p.open().show();
    // The print zoom is a variant of the zoom mode, so both buttons are down; clicks on the page
    // now change the viewer's print scale and not the view.
    p.run(u"print_zoom"_s);
    QVERIFY(p.form->PrintZoom());
    QVERIFY(p.button(u"print_zoom"_s)->isChecked());
    QVERIFY(p.button(u"zoom_page"_s)->isChecked());
    const double zoom = p.form->Zoom();
    p.headers.clear();
    QTest::mouseClick(p.form->Box1(), button, {}, QPoint(5, 5));
    QCOMPARE(p.viewer.printScale(), after);
    QCOMPARE(p.form->Zoom(), zoom); // the view's zoom is not touched
    QCOMPARE(p.label(u"label_zoom_print"_s), label);
    // A change formats the pages again.
    QCOMPARE(p.headers.isEmpty(), after == scale);
    p.run(u"print_zoom"_s);
    QVERIFY(!p.form->PrintZoom());
}

void TestPrintPreview::twoPagesFromWholePage()
{
    Preview p(3);
    p.open().show();
    QCOMPARE(p.combo(u"zoom"_s)->currentIndex(), 0);
    QVERIFY(p.button(u"fit_page"_s)->isChecked());
    QVERIFY(p.button(u"one_page"_s)->isChecked());
    p.run(u"two_page"_s);
    // Two pages do not go with the whole-page setting, so the command takes the combo from 0 to
    // manual and releases the fit button.
    QCOMPARE(p.combo(u"zoom"_s)->currentIndex(), 2);
    QVERIFY(p.button(u"two_page"_s)->isChecked());
    QVERIFY(!p.button(u"one_page"_s)->isChecked());
    QVERIFY(!p.button(u"fit_page"_s)->isChecked());
    QVERIFY(p.form->Page2()->isVisibleTo(p.form.get()));
    QCOMPARE(p.form->Page2()->size(), p.form->Page1()->size());
    // The gap between the pages is the same 20 pixels as in the layout table.
    QCOMPARE(p.form->Page2()->x(), p.form->Page1()->x() + p.form->Page1()->width() + 20);
    // Whole page again: one page.
    p.run(u"fit_page"_s);
    QVERIFY(p.button(u"one_page"_s)->isChecked());
    QVERIFY(!p.form->Page2()->isVisibleTo(p.form.get()));
    // One page is shown already, but the command still ends the whole-page setting.
    p.run(u"one_page"_s);
    QVERIFY(!p.button(u"fit_page"_s)->isChecked());
    QVERIFY(!p.form->Page2()->isVisibleTo(p.form.get()));
}

void TestPrintPreview::orientationAndClose()
{
    Preview p(2);
    p.open().show();
    const QSize portrait = p.form->Page1()->size();
    QVERIFY(portrait.height() > portrait.width());
    p.run(u"orient_page"_s);
    QCOMPARE(p.form->Printer().orientation(), QPageLayout::Landscape);
    QVERIFY(p.button(u"orient_page"_s)->isChecked());
    QVERIFY(p.form->Page1()->width() > p.form->Page1()->height());
    p.run(u"orient_page"_s);
    QCOMPARE(p.form->Printer().orientation(), QPageLayout::Portrait);
    QVERIFY(!p.button(u"orient_page"_s)->isChecked());
    // Turned to landscape once more, so that closing has something to undo: the recorder must be
    // back in portrait afterwards.
    p.run(u"orient_page"_s);
    p.form->close();
    QCOMPARE(p.form->Printer().orientation(), QPageLayout::Portrait);
}

void TestPrintPreview::pageNumbers()
{
    Preview p(3);
    p.open().show();
    // Both pictures show page index 0 stretched to 200 x 300, once before and once after the
    // numbers are switched on, so they can be compared pixel by pixel.
    QImage plain(200, 300, QImage::Format_RGB32);
    auto paint = [&](QImage& image) {
        image.fill(Qt::white);
        QPainter painter(&image);
        p.form->Printer().drawPage(painter, 0, QRectF(image.rect()));
    };
    paint(plain);
    p.headers.clear();
    p.run(u"num_page"_s);
    QVERIFY(p.form->ShowPageNumbers());
    QVERIFY(p.button(u"num_page"_s)->isChecked());
    QCOMPARE(p.headers, (QList<int>{1, 2, 3})); // formatted again, the owner's header kept
    QImage numbered(200, 300, QImage::Format_RGB32);
    paint(numbered);
    // The number stands in the page's top right corner.
    const QRect corner(100, 0, 100, 40);
    QVERIFY(plain.copy(corner) != numbered.copy(corner));
    // Below the top 60 rows nothing may differ, which shows that the number is drawn without
    // shifting the text.
    QCOMPARE(plain.copy(0, 60, 200, 240), numbered.copy(0, 60, 200, 240));
    p.run(u"num_page"_s);
    QVERIFY(!p.form->ShowPageNumbers());
    // Closed, the viewer has its own header back.
    p.run(u"num_page"_s);
    // The form is destroyed while the numbers are on, the state in which the viewer's header has
    // been replaced.
    p.form.reset();
    p.headers.clear();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(p.f.folder() + u"x.pdf"_s);
    // A single page printed straight from the viewer, without the preview, has to reach the
    // original callback once.
    p.viewer.printPages(printer, 1, 1);
    QCOMPARE(p.headers, QList<int>{1});
}

void TestPrintPreview::dragMovesThePage()
{
    Preview p(2);
    p.open().show();
    p.combo(u"zoom"_s)->setCurrentIndex(11); // 400 %: scroll bars both ways
    p.run(u"move_page"_s);
    QVERIFY(p.button(u"move_page"_s)->isChecked());
    QVERIFY(!p.button(u"zoom_page"_s)->isChecked());
    QScrollBar* h = p.form->ScrollBox()->horizontalScrollBar();
    QScrollBar* v = p.form->ScrollBox()->verticalScrollBar();
    // The drag below ends at 80 and 70, so both bars need more room than that, or the values would
    // be cut at the end.
    QVERIFY(h->maximum() > 100 && v->maximum() > 100);
    h->setValue(50);
    v->setValue(50);
    QWidget* box = p.form->Box1();
    const double zoom = p.form->Zoom();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(200, 200));
    QVERIFY(p.form->Dragging());
    // The pointer goes 30 left and 20 up, and the page follows it, so the bars grow by the same
    // amounts: 50 + 30 = 80 and 50 + 20 = 70.
    QTest::mouseMove(box, QPoint(170, 180));
    QCOMPARE(h->value(), 80);
    QCOMPARE(v->value(), 70);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(170, 180));
    QVERIFY(!p.form->Dragging());
    // The press and release belonged to a drag, so they do not count as a zoom click.
    QCOMPARE(p.form->Zoom(), zoom);
}

void TestPrintPreview::hugeZoomPaintsOnlyTheExposed()
{
    Preview p(1);
    p.open().show();
    QWidget* box = p.form->Box1();
    while (p.form->Zoom() < 20)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    // At zoom 20 a page of about 794 form pixels is nearly 15900 wide. A picture of the whole box
    // would be huge, so the test paints small parts.
    QVERIFY(box->width() > 15000);
    // A small exposed part at the text's start is painted, into a small picture.
    const QRect exposed(0, 0, 400, 300);
    QImage image(exposed.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        p.form->PaintPage(box, painter, exposed);
    }
    bool ink = false;
    for (int y = 0; y < image.height() && !ink; ++y)
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
    // The margin of 10 mm is about 756 pixels at this zoom, so a part of 400 x 300 in the corner
    // lies wholly inside it.
    QVERIFY(!ink); // the margin

    const QPoint offset = p.form->Printer().pageOffset();
    // Box pixels for one printer pixel. The page offset is in printer pixels, so this factor finds
    // where the text begins in the box.
    const double scale = box->width() / double(p.form->Printer().paperSize().width());
    const QRect text(int(offset.x() * scale), int(offset.y() * scale), 400, 300);
    QImage inked(text.size(), QImage::Format_RGB32);
    inked.fill(Qt::white);
    {
        QPainter painter(&inked);
        // PaintPage works in the box's coordinates, so the painter is shifted until the exposed
        // part falls on the image's own corner.
        painter.translate(-text.topLeft());
        p.form->PaintPage(box, painter, text);
    }
    for (int y = 0; y < inked.height() && !ink; ++y)
        for (int x = 0; x < inked.width() && !ink; ++x)
            ink = qGray(inked.pixel(x, y)) < 128;
    QVERIFY(ink);
}

void TestPrintPreview::htmlPreviewCommand()
{
    HtmlFixture f;
    // The command opens the same preview form, which takes its layout from this text, while the
    // screen below only supplies the HTML control.
    Screen::Write(f.platform, u"struct_print.txt"_s, PreviewScreen());
    Screen screen(f.platform, u"[form]\ntype=form\n[html]\ntype=html\n"_s);
    screen.build();
    TSkHtml* html = GetHtml(*screen.stract, u"html"_s);
    html->Viewer->loadFromString(Pages(3));
    int pages = 0;
    WhenShown<TfrmPreviewForm>([&](TfrmPreviewForm* form) {
        pages = form->Printer().pageCount();
        form->CloseModal(1);
    });
    // The part after the "*" is the name of the control whose document is shown. The handler has
    // to be set by now, since the call returns only after the form is closed.
    screen.stract->RunAction(u"html_preview*html"_s);
    QCOMPARE(pages, 3);
    QVERIFY(screen.actions.isEmpty()); // the builder knows the command
}

void TestPrintPreview::statusDialogText()
{
    HtmlFixture f;
    THtmlViewer viewer;
    viewer.loadFromString(Pages(2));
    TMetaFilePrinter recorder(A4());
    TPrnStatusForm status;
    QStringList texts;
    // The header is called while a page is being formatted, so the text read here shows that the
    // dialog names the page before its work is done.
    viewer.setPageHeader([&](QPainter&, int, const QRectF&) { texts << status.text(); });
    // The result tells whether the work was cancelled; false goes with both pages being recorded.
    QVERIFY(!status.Preview(viewer, recorder));
    QCOMPARE(texts, (QStringList{u"Номер страницы 1"_s, u"Номер страницы 2"_s}));
    QCOMPARE(status.windowTitle(), u"Статус"_s);
    QCOMPARE(status.cancelButton()->text(), u"Отмена"_s);
    QCOMPARE(recorder.pageCount(), 2);
}

namespace {

// The preview command in htmlPreviewCommand and the html control type it works on come from these
// two calls.
void RegisterHtml(TSkRegistry& registry)
{
    RegisterHtmlTypes(registry.types());
    RegisterHtmlCommands(registry.commands());
}

} // namespace

SK_TEST_MAIN_WITH(TestPrintPreview, RegisterHtml)
#include "tst_printpreview.moc"
