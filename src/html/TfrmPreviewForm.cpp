/*
 * Shows a formatted document as page sheets in a scrollable area, lets the user page, zoom, drag
 * and reformat it, and sends it to a printer. RenderPages records the pages into the metafile
 * printer, ShowPage picks the current one, FormResize sizes the sheets through
 * ComputePreviewLayout, and the paint boxes call PaintPage to draw the recorded pages. Toolbar
 * commands come in through PreviewAction and mouse presses through the first box's callbacks; both
 * change the state kept in TfrmPreviewFormPrivate. After a new print scale, header or orientation,
 * RenderPages has to run before ShowPage and UpdateNav, because those two read the new page count.
 */
#include "TfrmPreviewForm.h"

#include "HtmlViewer.h"
#include "PathUtils.h"
#include "PrintViewer.h"
#include "TGoPageForm.h"
#include "TPrnStatusForm.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkLabel.h"
#include "controls/TSkSpeedButton.h"
#include "skCommand.h"
#include "skScrollBox.h"
#include "skUseStract.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <cmath>

namespace {

// Rounds half to even, as every conversion of the layout does.
int Round(double value)
{
    // lrint follows the current floating-point rounding mode, by default to the nearest even: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::lrint(value));
}

// Indexed by the zoom list's item minus 3, so it must keep the order and number of the percentages
// in PreviewZoomItems: item 6 reads "100%" and picks ZoomSteps[3], which is 1.0.
constexpr double ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// What a press on the page does: in Zoom the left button enlarges and the right one shrinks, in
// Move the left button drags the page. While printZoom is set, boxPress changes the print scale
// instead and does not look at the mode.
enum class MouseMode
{
    Zoom,
    Move,
};

// A page sheet's paint box: it draws its page and hands its mouse to the preview.
class TPaintBox : public QWidget
{
public:
    using Paint = std::function<void(TPaintBox*, QPainter&, const QRect&)>;
    using Mouse = std::function<void(QMouseEvent*)>;

    // The opaque attribute tells Qt not to erase the background first, so paintEvent must fill the
    // exposed area itself or old pixels would stay.
    explicit TPaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    Paint onPaint;
    // The mouse callbacks may stay empty. The event then still counts as handled and does not
    // travel on to the parent, since the overrides do not ignore it.
    Mouse onPress;
    Mouse onMove;
    Mouse onRelease;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // The fill comes before the callback, so a box without a page to draw shows a blank sheet.
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        if (onPaint)
            onPaint(this, painter, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (onPress)
            onPress(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (onMove)
            onMove(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (onRelease)
            onRelease(event);
    }
};

// A plain panel of the page area: no bevel, one colour.
QFrame* MakeSheet(QWidget* parent, const QRect& geometry, QPalette::ColorRole role)
{
    auto* sheet = new QFrame(parent);
    sheet->setFrameShape(QFrame::NoFrame);
    sheet->setAutoFillBackground(true);
    QPalette p = sheet->palette();
    // Automatic filling paints with the Window role, so the colour of the role asked for is copied
    // there.
    p.setColor(QPalette::Window, p.color(role));
    sheet->setPalette(p);
    sheet->setGeometry(geometry);
    return sheet;
}

// Releases a button even when it is the down button of an exclusive group.
void SetUp(TSkSpeedButton* button)
{
    // Buttons are optional in the screen's structure; a lookup that found none arrives here as
    // null.
    if (!button)
        return;
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for this
    // one call and put back afterwards.
    if (exclusive)
        group->setExclusive(false);
    button->SetDown(false);
    if (exclusive)
        group->setExclusive(true);
    button->UpdateHint();
}

// Sets a button to either state; going up takes the detour through SetUp, because a plain
// SetDown(false) has no effect on the checked button of an exclusive group.
void SetDown(TSkSpeedButton* button, bool down = true)
{
    if (!button)
        return;
    if (!down) {
        SetUp(button);
        return;
    }
    button->SetDown(true);
    button->UpdateHint();
}

// A missing button counts as up.
bool IsDown(const TSkSpeedButton* button)
{
    return button && button->isChecked();
}

} // namespace

// Works from its input alone and touches no widget. Zoom 1.0 means that one inch of paper takes
// formDpi screen pixels. Example: paper of 2000 x 3000 dots at 250 dpi is 8 x 12 inches; with
// formDpi 100 and a client area of 820 x 620 the width allows 1.0 and the height 0.5, so the whole
// page gets 0.5, a sheet of 400 x 600 at left 209, top 10.
TPreviewLayout ComputePreviewLayout(const TPreviewLayoutInput& in)
{
    TPreviewLayout out;
    // Guards the divisions below: without a usable paper size or resolution the zoom falls back to
    // the last one and the sheets get zero size.
    const bool paper = in.paper.width() > 0 && in.paper.height() > 0 && in.printerDpiX > 0 &&
                       in.printerDpiY > 0 && in.formDpi > 0;
    const double inchesHigh = paper ? double(in.paper.height()) / in.printerDpiY : 0;
    const double inchesWide = paper ? double(in.paper.width()) / in.printerDpiX : 0;
    // The 20 pixels are the margins, 10 on either side of the page.
    const double byWidth =
        paper ? (in.client.width() - 20) / double(in.formDpi) / inchesWide : in.lastZoom;
    // The tighter of the two fits wins, so neither direction needs scrolling.
    const double whole =
        paper ? std::min((in.client.height() - 20) / double(in.formDpi) / inchesHigh, byWidth)
              : in.lastZoom;
    double zoom = 1.0;
    // A negative item, which FormResize passes when there is no zoom list, also means the whole
    // page. Items above 11 keep 1.0.
    if (in.zoomItem <= 0)
        zoom = whole;
    else if (in.zoomItem == 1)
        zoom = byWidth;
    else if (in.zoomItem == 2)
        zoom = in.lastZoom > 0 ? in.lastZoom : whole; // nothing manual yet
    else if (in.zoomItem >= 3 && in.zoomItem <= 11)
        zoom = ZoomSteps[in.zoomItem - 3];
    // A page area smaller than its margins still shows a page.
    if (paper && zoom < 0.01)
        zoom = 0.01;
    out.zoom = zoom;

    const int formDpi = std::max(in.formDpi, 1);
    const int pageHeight =
        paper ? Round(formDpi * zoom * in.paper.height() / double(in.printerDpiY)) : 0;
    const int pageWidth =
        paper ? Round(formDpi * zoom * in.paper.width() / double(in.printerDpiX)) : 0;
    // Two pages need 10 pixels at the outer edges and 20 between the sheets, which is 20 for each
    // page.
    int total = pageWidth + 20;
    if (in.twoPages)
        total += pageWidth + 20;
    // The container is at least one pixel smaller than the client area, so a small page is centred
    // without the container itself calling for scroll bars.
    const int containerHeight = std::max(pageHeight + 20, in.client.height() - 1);
    const int containerWidth = std::max(total, in.client.width() - 1);
    const int top = containerHeight > pageHeight + 20 ? containerHeight / 2 - pageHeight / 2 : 10;
    // Subtracting 20 leaves the width of the sheets and the gap between them, and that block is
    // centred. Two sheets of 300 in a client width of 820: total 640, container 819, left 409 -
    // 310 = 99, second sheet at 419.
    const int left = total < containerWidth ? containerWidth / 2 - (total - 20) / 2 : 10;
    out.container = QSize(containerWidth, containerHeight);
    out.page1 = QRect(left, top, pageWidth, pageHeight);
    if (in.twoPages)
        out.page2 = QRect(left + pageWidth + 20, top, pageWidth, pageHeight);
    return out;
}

// All or nothing: a conversion that cannot be carried out returns the whole pattern unchanged, so
// a caption holding an unrelated "%" is shown as it stands. "%d / %d" with 2 and 5 gives "2 / 5".
// Surplus values are ignored.
QString FormatPattern(const QString& pattern, const QList<double>& values)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // "%", an optional ".N" (N up to two digits), one conversion letter.
        qsizetype j = i + 1;
        // -1 stands for no precision given; 'f' and 'g' then use 6.
        int precision = -1;
        if (j < pattern.size() && pattern.at(j) == QLatin1Char('.')) {
            ++j;
            int digits = 0;
            precision = 0;
            // A third digit is left in place and then read as the conversion letter, which sends
            // "%.123f" to the default branch and returns the pattern.
            while (j < pattern.size() && pattern.at(j).isDigit() && digits < 2) {
                precision = precision * 10 + pattern.at(j).digitValue();
                ++j;
                ++digits;
            }
            if (digits == 0 || precision > 12)
                return pattern;
        }
        // Reached when the pattern ends inside a conversion or has more conversions than there are
        // values.
        if (j >= pattern.size() || next >= values.size())
            return pattern;
        const double value = values.at(next++);
        if (!std::isfinite(value))
            return pattern;
        switch (pattern.at(j).toLatin1()) {
        case 'd':
        case 'u':
        case 's':
            // Keeps llround well inside the range of long long; its result is unspecified for
            // values that do not fit.
            if (std::fabs(value) > 1e15)
                return pattern;
            // Whole numbers round halves away from zero here, unlike Round: 62.5 becomes "63".
            out += QString::number(static_cast<long long>(std::llround(value)));
            break;
        case 'f':
            out += QString::number(value, 'f', precision < 0 ? 6 : precision);
            break;
        case 'g':
            // A precision of 0 is raised to 1, as 'g' needs at least one significant digit.
            out += QString::number(value, 'g', precision < 0 ? 6 : std::max(precision, 1));
            break;
        default:
            return pattern;
        }
        // Leaves i on the conversion letter; the loop's own step then moves past it.
        i = j;
    }
    return out;
}

// The position of an entry is the zoomItem that ComputePreviewLayout reads: 0 whole page, 1 page
// width, 2 manual, from 3 on the fixed steps. Moving or inserting an entry means changing that
// function and ZoomSteps with it.
QStringList PreviewZoomItems()
{
    return {QStringLiteral("Страница целиком"),
            QStringLiteral("По ширине страницы"),
            QStringLiteral("Вручную"),
            QStringLiteral("25%"),
            QStringLiteral("50%"),
            QStringLiteral("75%"),
            QStringLiteral("100%"),
            QStringLiteral("125%"),
            QStringLiteral("150%"),
            QStringLiteral("200%"),
            QStringLiteral("300%"),
            QStringLiteral("400%")};
}

class TfrmPreviewFormPrivate
{
public:
    TfrmPreviewFormPrivate(TfrmPreviewForm* form, THtmlViewer& v, const QPageLayout& paper)
        : q(form), viewer(v), printer(std::make_unique<TMetaFilePrinter>(paper))
    {
    }

    // Gives null both for a command that was not looked up and for a button that has since been
    // destroyed.
    TSkSpeedButton* button(const QString& name) const { return buttons.value(name).data(); }
    void findControls();
    void setPageCursor(MouseMode mode);
    void boxPress(QMouseEvent* event);
    void boxMove(QMouseEvent* event);
    void showPrintScale();
    void setZoomItem(int item);
    int zoomItem() const;
    void switchPages(bool two);
    void toggleNumbers();
    void toggleOrientation();
    void applyHeader();
    void printList(bool even);
    // The printer a print goes to, on the preview's paper; false when the user cancelled.
    bool askPrinter(QPrinter& printer, TPrintRange& range);

    TfrmPreviewForm* q;
    // Borrowed, not owned; it is still used in the destructor, so it must live longer than the
    // form.
    THtmlViewer& viewer;
    std::unique_ptr<TMetaFilePrinter> printer;
    std::unique_ptr<TSkStract> stract;
    // The widgets belong to their Qt parents. QPointer turns null when one is destroyed, which is
    // why these are tested before use in so many places.
    QPointer<QScrollArea> scrollBox;
    QPointer<QFrame> container;
    QPointer<QFrame> page1;
    QPointer<QFrame> page2;
    QPointer<TPaintBox> box1;
    QPointer<TPaintBox> box2;
    // Keyed by command name, the same text that PreviewAction receives.
    QHash<QString, QPointer<TSkSpeedButton>> buttons;
    QPointer<TSkComboBox> zoomCombo;
    QPointer<TSkComboBox> pageCombo;
    QPointer<TSkLabel> labelNumber;
    QPointer<TSkLabel> labelZoom;
    QPointer<TSkLabel> labelZoomPrint;
    // The three patterns are the captions as first loaded. They are kept apart because SetCaption
    // replaces the label's text with a formatted result.
    QString numberPattern;
    QString zoomPattern;
    QString printZoomPattern;
    // Counts from 0, while the label, the page list and the page dialog count from 1.
    int currentPage = 0;
    // 1.0 is 100 %. It is 0 until the first FormResize, which the layout reads as no manual zoom
    // yet; later each layout stores its result here, so manual zooming starts from what is on
    // screen.
    double zoom = 0;
    bool printZoom = false;
    bool showPageNumbers = false;
    // Set by a left press in Move mode; releasing the button, changing the mouse mode or closing
    // the form clears it.
    bool dragging = false;
    int dragStartX = 0;
    int dragStartY = 0;
    MouseMode mode = MouseMode::Zoom;
    // Set in the constructor, either because the page area is missing or because the first
    // formatting was stopped.
    bool aborted = false;
    // Bars nested FormResize calls, which resizing the contents can bring about.
    bool resizing = false;
    bool closing = false;
    // The header the viewer had before the page numbers replaced it.
    THtmlViewer::PageHeader ownerHeader;
};

TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, THtmlViewer& viewer, const QPageLayout& paper)
    : TSkForm(owner), d(std::make_unique<TfrmPreviewFormPrivate>(this, viewer, paper))
{
    // Must be read before page numbers can be switched on, because this copy is what the
    // destructor and closeEvent give back.
    d->ownerHeader = viewer.pageHeader();
    d->stract = std::make_unique<TSkStract>(this, QStringLiteral("struct_print.txt"));
    d->stract->setOnAction([this](RHelpAction& action) { PreviewAction(action.Command); });
    d->stract->LoadStructure();
    d->stract->AttachForm();

    // Without its page area the preview has nowhere to show pages: reported, then refused.
    d->scrollBox = d->stract->GetScrollBox(QStringLiteral("ScrollBox"));
    if (!d->scrollBox) {
        // The container, sheets and boxes stay null from here on; FormResize and ShowPage check
        // for that.
        d->aborted = true;
        return;
    }
    // The sheets go on the scroll area's content widget if it has one, otherwise on the scroll
    // area itself.
    QWidget* area = d->scrollBox->widget() ? d->scrollBox->widget() : d->scrollBox.data();
    // The sizes given here are provisional; FormResize replaces them once the size of the viewport
    // counts.
    d->container = MakeSheet(area, QRect(0, 0, 553, 353), QPalette::Dark);
    d->container->setObjectName(QStringLiteral("Container"));
    d->page1 = MakeSheet(d->container, QRect(44, 32, 209, 265), QPalette::Base);
    d->page2 = MakeSheet(d->container, QRect(260, 32, 209, 265), QPalette::Base);
    d->page1->setObjectName(QStringLiteral("Page1"));
    d->page2->setObjectName(QStringLiteral("Page2"));
    d->page2->hide();
    d->box1 = new TPaintBox(d->page1);
    d->box2 = new TPaintBox(d->page2);
    for (TPaintBox* box : {d->box1.data(), d->box2.data()}) {
        box->setGeometry(box->parentWidget()->rect());
        box->onPaint = [this](TPaintBox* b, QPainter& p, const QRect& r) { PaintPage(b, p, r); };
    }
    // Just the first sheet takes the mouse: zooming and dragging start from its coordinates, so
    // the second box gets a paint callback and nothing else.
    d->box1->onPress = [this](QMouseEvent* e) { d->boxPress(e); };
    d->box1->onMove = [this](QMouseEvent* e) { d->boxMove(e); };
    d->box1->onRelease = [this](QMouseEvent*) { d->dragging = false; };
    // Resizing the form or showing a scroll bar changes the viewport, and eventFilter answers with
    // a new layout.
    d->scrollBox->viewport()->installEventFilter(this);

    // The pages must exist before ShowPage(0) below reads their count. A stopped run still goes
    // on, so the form is complete with the pages there are.
    d->aborted = RenderPages();

    // Has to come before ShowPage, which needs the label patterns and the page list.
    d->findControls();
    setMoving(true);
    ShowPage(0);
    UpdateNav();
    d->showPrintScale();
}

// The header set by applyHeader captures the private object, so it must leave the viewer before
// that object dies. The container goes next, while the form its paint callbacks refer to is still
// whole.
TfrmPreviewForm::~TfrmPreviewForm()
{
    // The viewer outlives the preview: it gets its own header back.
    d->viewer.setPageHeader(d->ownerHeader);
    if (d->scrollBox && d->scrollBox->viewport())
        d->scrollBox->viewport()->removeEventFilter(this);
    delete d->container;
    d->stract.reset();
}

// Fills the button table, the lists, the labels and their patterns, then puts the controls into
// their starting state. It runs once, before a caption is changed.
void TfrmPreviewFormPrivate::findControls()
{
    const bool show = stract->showErrors();
    // A screen may leave out these controls, so a miss is not reported; the former setting is
    // restored after the lookups.
    stract->setShowErrors(false);
    for (const char* name : {"first_page", "prev_page", "next_page", "last_page", "goto_page",
                             "one_page", "two_page", "fit_page", "fit_width_page", "zoom_page",
                             "move_page", "print_zoom", "num_page", "orient_page"}) {
        const QString command = QString::fromLatin1(name);
        buttons.insert(command, stract->FindSpeedButtonByAction(command, QString()));
    }
    zoomCombo = qobject_cast<TSkComboBox*>(stract->FindComboByAction(QStringLiteral("zoom")));
    pageCombo =
        qobject_cast<TSkComboBox*>(stract->FindComboByAction(QStringLiteral("select_page")));
    labelNumber = stract->Find<TSkLabel>(QStringLiteral("label_number"));
    labelZoom = stract->Find<TSkLabel>(QStringLiteral("label_zoom"));
    labelZoomPrint = stract->Find<TSkLabel>(QStringLiteral("label_zoom_print"));
    stract->setShowErrors(show);

    // Takes FullCaption when the label has one and its visible text otherwise; a missing label
    // gives an empty pattern.
    auto patternOf = [](TSkLabel* label) {
        return !label                         ? QString()
               : label->FullCaption.isEmpty() ? label->text()
                                              : label->FullCaption;
    };
    numberPattern = patternOf(labelNumber);
    zoomPattern = patternOf(labelZoom);
    printZoomPattern = patternOf(labelZoomPrint);

    // Three groups of two; the toggles stand alone.
    const std::pair<const char*, const char*> groups[] = {
        {"one_page", "two_page"}, {"fit_page", "fit_width_page"}, {"zoom_page", "move_page"}};
    // The two buttons of a pair share one number: 101 for the page views, 102 for the fits, 103
    // for the mouse modes.
    int number = 101;
    for (const auto& [a, b] : groups) {
        for (const char* name : {a, b})
            if (TSkSpeedButton* sb = button(QString::fromLatin1(name)))
                sb->SetGroup(number);
        ++number;
    }
    for (const char* name : {"print_zoom", "num_page", "orient_page"})
        if (TSkSpeedButton* sb = button(QString::fromLatin1(name))) {
            sb->SetGroup(0);
            // Up agrees with printZoom and showPageNumbers, which start as false.
            SetUp(sb);
        }
    TSkSpeedButton* one = button(QStringLiteral("one_page"));
    TSkSpeedButton* two = button(QStringLiteral("two_page"));
    if (one && two) {
        SetDown(one);
        SetUp(two);
    }
    if (button(QStringLiteral("zoom_page")) && button(QStringLiteral("move_page"))) {
        SetDown(button(QStringLiteral("zoom_page")));
        SetUp(button(QStringLiteral("move_page")));
    }
    // Sets the mode as well as the cursor, in line with the zoom_page button just pressed.
    setPageCursor(MouseMode::Zoom);

    if (zoomCombo) {
        zoomCombo->LoadLines(PreviewZoomItems());
        zoomCombo->SetReadOnly(true);
        zoomCombo->SetIndexQuietly(0);
    }
    if (pageCombo)
        pageCombo->SetReadOnly(true);
}

TSkStract& TfrmPreviewForm::stract() const
{
    return *d->stract;
}

THtmlViewer& TfrmPreviewForm::Viewer() const
{
    return d->viewer;
}

TMetaFilePrinter& TfrmPreviewForm::Printer() const
{
    return *d->printer;
}

QScrollArea* TfrmPreviewForm::ScrollBox() const
{
    return d->scrollBox;
}

QWidget* TfrmPreviewForm::Container() const
{
    return d->container;
}

QWidget* TfrmPreviewForm::Page1() const
{
    return d->page1;
}

QWidget* TfrmPreviewForm::Page2() const
{
    return d->page2;
}

QWidget* TfrmPreviewForm::Box1() const
{
    return d->box1;
}

QWidget* TfrmPreviewForm::Box2() const
{
    return d->box2;
}

// Tells how construction went; the later calls of RenderPages drop their result and leave this as
// it is.
bool TfrmPreviewForm::aborted() const
{
    return d->aborted;
}

int TfrmPreviewForm::CurrentPage() const
{
    return d->currentPage;
}

double TfrmPreviewForm::Zoom() const
{
    return d->zoom;
}

bool TfrmPreviewForm::PrintZoom() const
{
    return d->printZoom;
}

bool TfrmPreviewForm::ShowPageNumbers() const
{
    return d->showPageNumbers;
}

bool TfrmPreviewForm::Dragging() const
{
    return d->dragging;
}

// Formats the viewer's document into the metafile printer and returns true when that was stopped.
// The page count may differ afterwards, so callers follow up with ShowPage, which corrects
// currentPage, and with UpdateNav.
bool TfrmPreviewForm::RenderPages()
{
    TPrnStatusForm status(this);
    status.setMessageFont(messageFont());
    return status.Preview(d->viewer, *d->printer);
}

void TfrmPreviewForm::ShowPage(int index)
{
    const int count = d->printer->pageCount();
    // Every index is brought into the pages there are; with none the first stays current.
    const bool tooHigh = index + 1 > count;
    // The inner max keeps the upper bound from dropping below 0 when there are no pages, which
    // std::clamp does not allow. With 5 pages, index 7 becomes 4 and -1 becomes 0.
    d->currentPage = std::clamp(index, 0, std::max(count - 1, 0));
    // Without pages the label gets 0 and 0.
    if (d->labelNumber)
        d->labelNumber->SetCaption(FormatPattern(
            d->numberPattern, {double(count > 0 ? d->currentPage + 1 : 0), double(count)}));
    if (d->pageCombo) {
        QStringList items;
        for (int i = 1; i <= count; ++i)
            items << QString::number(i);
        if (items.isEmpty())
            d->pageCombo->clear();
        d->pageCombo->LoadLines(items);
        for (int i = 0; i < count; ++i)
            d->pageCombo->setItemData(i, QStringLiteral("Страница %1 из %2").arg(i + 1).arg(count),
                                      Qt::ToolTipRole);
        d->pageCombo->SetIndexQuietly(count > 0 ? d->currentPage : -1);
    }
    if (d->box1)
        d->box1->update();
    if (d->box2)
        d->box2->update();
    // An index past the end means that the current page moved back, for instance when a new print
    // scale left fewer pages, so the buttons set for the old page are refreshed here.
    if (tooHigh)
        UpdateNav();
}

// Forward and back depend on currentPage, so this belongs after each change of page or page count.
// On the last of 5 pages currentPage is 4: the forward buttons go off and the back buttons stay
// on.
void TfrmPreviewForm::UpdateNav()
{
    const int count = d->printer->pageCount();
    const bool next = d->currentPage + 1 < count;
    const bool prev = d->currentPage > 0 && count > 0;
    auto enable = [this](const char* name, bool on) {
        if (TSkSpeedButton* b = d->button(QString::fromLatin1(name)))
            b->setEnabled(on);
    };
    enable("next_page", next);
    enable("last_page", next);
    enable("prev_page", prev);
    enable("first_page", prev);
    enable("goto_page", count > 1);
    if (d->pageCombo)
        d->pageCombo->setEnabled(count > 1);
}

int TfrmPreviewFormPrivate::zoomItem() const
{
    return zoomCombo ? zoomCombo->currentIndex() : -1;
}

void TfrmPreviewFormPrivate::setZoomItem(int item)
{
    if (zoomCombo)
        zoomCombo->SetIndexQuietly(item);
}

// Brings the buttons in line with the zoom list, computes the layout from the viewport and moves
// the widgets to it. The buttons come first because whether two_page is down is part of the input.
void TfrmPreviewForm::FormResize()
{
    // Resizing the container can resize the viewport, and that event would lead straight back
    // here.
    if (!d->scrollBox || !d->container || d->resizing)
        return;
    d->resizing = true;
    TSkSpeedButton* one = d->button(QStringLiteral("one_page"));
    TSkSpeedButton* two = d->button(QStringLiteral("two_page"));
    TSkSpeedButton* fit = d->button(QStringLiteral("fit_page"));
    TSkSpeedButton* fitWidth = d->button(QStringLiteral("fit_width_page"));
    if (one && two && !IsDown(one) && !IsDown(two))
        SetDown(one);
    if (d->zoomCombo && d->zoomCombo->currentIndex() < 0)
        d->setZoomItem(0);
    const int item = d->zoomItem();
    // In single-page view the fit buttons mirror the zoom list; another item leaves both up.
    if (two && !IsDown(two) && d->zoomCombo && fit && fitWidth) {
        SetDown(fit, item == 0);
        SetDown(fitWidth, item == 1);
    }
    // Fitting applies to a single page, so items 0 and 1 release two_page. Code that wants two
    // pages must first choose another item, as switchPages does.
    if ((item == 0 || item == 1) && one && two) {
        SetDown(one);
        SetUp(two);
    }
    TPreviewLayoutInput in;
    in.paper = d->printer->paperSize();
    in.printerDpiX = d->printer->pixelsPerInchX();
    in.printerDpiY = d->printer->pixelsPerInchY();
    in.formDpi = logicalDpiY();
    // The viewport excludes visible scroll bars, so this size changes when they come or go.
    in.client = d->scrollBox->viewport()->size();
    in.zoomItem = d->zoomCombo ? item : -1;
    in.lastZoom = d->zoom;
    // Read after the block above, which may just have released two_page.
    in.twoPages = IsDown(two);
    const TPreviewLayout layout = ComputePreviewLayout(in);

    d->container->resize(layout.container);
    d->page1->setGeometry(layout.page1);
    // The box covers its sheet and therefore starts at 0, 0 in the sheet's own coordinates.
    d->box1->setGeometry(d->page1->rect());
    d->page2->setVisible(in.twoPages);
    if (in.twoPages) {
        d->page2->setGeometry(layout.page2);
        d->box2->setGeometry(d->page2->rect());
    }
    // A TSkScrollBox adapts to its contents itself. For a plain scroll area the content widget is
    // resized by hand, unless the container is that widget and already has its size.
    if (auto* box = qobject_cast<TSkScrollBox*>(d->scrollBox.data()))
        box->FitContent();
    else if (d->scrollBox->widget() && d->scrollBox->widget() != d->container)
        d->scrollBox->widget()->resize(layout.container);
    d->zoom = layout.zoom;
    // The percent sign is added outside the pattern: zoom 0.5 with the pattern "%d" shows "50%".
    if (d->labelZoom)
        d->labelZoom->SetCaption(FormatPattern(d->zoomPattern, {d->zoom * 100}) + QLatin1Char('%'));
    d->box1->update();
    d->box2->update();
    d->resizing = false;
}

void TfrmPreviewForm::ZoomChanged()
{
    // The second pass sees the scroll bars the first may have brought.
    FormResize();
    FormResize();
}

// The first box shows the current page and the second the one after it while two_page is down. On
// the last page that index equals the count, so the second sheet stays blank.
void TfrmPreviewForm::PaintPage(QWidget* box, QPainter& painter, const QRect& exposed)
{
    const int count = d->printer->pageCount();
    int index = -1;
    if (box == d->box1)
        index = d->currentPage;
    else if (box == d->box2 && IsDown(d->button(QStringLiteral("two_page"))))
        index = d->currentPage + 1;
    if (index < 0 || index >= count)
        return;
    painter.setClipRect(exposed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page is scaled to the box, so the zoom reaches the drawing through the size of the
    // widget alone.
    d->printer->drawPage(painter, index, QRectF(box->rect()));
}

// Draws the number at the top right of a page while it is being recorded; applyHeader installs it.
// pageWidth is in the painter's pixels.
void TfrmPreviewForm::DrawPageNumber(QPainter& painter, int pageNumber, double pageWidth)
{
    const double scale = d->viewer.printScale();
    QFont font(QStringLiteral("Arial"));
    // 8 points on the page's own pixels, whatever device records them.
    const double inches = d->printer->pageLayout().paintRect(QPageLayout::Inch).width();
    // The resolution follows from the page itself: 4500 pixels over 7.5 inches is 600 dpi, and 8
    // points become Round(66.67) = 67 pixels.
    const double dpi = inches > 0 ? pageWidth / inches : TMetaFilePrinter::Resolution;
    font.setPixelSize(std::max(1, Round(8 * dpi / 72)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QString text = QString::number(pageNumber);
    // Measured for the device being painted, so the width matches the text drawn on it.
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    const double right = pageWidth - 5 - Round(width * scale);
    const double top = Round(30 * scale) + 10;
    // The rectangle has one spare pixel at either side, because drawText clips to it. With page
    // width 1000, text width 20 and scale 1, right is 975 and the rectangle runs from 954 to 976.
    painter.drawText(QRectF(right - width - 1, top, width + 2, metrics.height()),
                     Qt::AlignRight | Qt::AlignTop, text);
}

bool TfrmPreviewFormPrivate::askPrinter(QPrinter& target, TPrintRange& range)
{
    // Set before the destination is prepared and the dialog runs, so both start from the preview's
    // paper.
    target.setPageLayout(printer->pageLayout());
    PreparePrintDestination(target);
    return CurrentPrintDialog().exec(target, range);
}

// Prints from the viewer's document and not from the recorded pages; those just supply the last
// page offered in the dialog.
void TfrmPreviewForm::PrintSelect()
{
    QPrinter target(QPrinter::HighResolution);
    TPrintRange range;
    range.minPage = 1;
    range.maxPage = 9999;
    range.fromPage = 1;
    // At least 1, so the range stays valid when no page was recorded.
    range.toPage = std::max(1, d->printer->pageCount());
    TPrnStatusForm status(this);
    status.setMessageFont(messageFont());
    if (!d->askPrinter(target, range))
        return;
    if (range.allPages)
        status.Print(d->viewer, target, 1, 9999);
    else
        status.Print(d->viewer, target, range.fromPage, range.toPage);
}

void TfrmPreviewFormPrivate::printList(bool even)
{
    QPrinter target(QPrinter::HighResolution);
    TPrintRange range;
    range.maxPage = std::max(1, printer->pageCount());
    range.toPage = range.maxPage;
    if (!askPrinter(target, range))
        return;
    // One job: the even (odd) pages of the range chosen.
    const int from = range.allPages ? 1 : range.fromPage;
    const int to = range.allPages ? printer->pageCount() : range.toPage;
    QList<int> pages;
    // Page numbers count from 1 and are limited to the pages recorded: the even pages of the range
    // 2 to 7 in a document of 5 are 2 and 4.
    for (int page = std::max(from, 1); page <= std::min(to, printer->pageCount()); ++page)
        if ((page % 2 == 0) == even)
            pages << page;
    // Nothing is sent when no page matches, as with the even pages of a one-page document.
    if (pages.isEmpty())
        return;
    TPrnStatusForm status(q);
    status.setMessageFont(q->messageFont());
    status.Print(viewer, target, pages);
}

void TfrmPreviewForm::PrintEven()
{
    d->printList(true);
}

void TfrmPreviewForm::PrintOdd()
{
    d->printList(false);
}

void TfrmPreviewForm::GoToPage()
{
    const int count = d->printer->pageCount();
    if (count < 1)
        return;
    TGoPageForm dialog(this);
    dialog.setMessageFont(messageFont());
    // The maximum goes first, because a spin box cuts a value down to the maximum in force.
    dialog.PageNum()->setMaximum(count);
    dialog.PageNum()->setValue(d->currentPage + 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ShowPage(dialog.PageNum()->value() - 1);
    UpdateNav();
}

// Changes the mode together with the cursor, so the pointer over both sheets agrees with what
// boxPress will do.
void TfrmPreviewFormPrivate::setPageCursor(MouseMode m)
{
    mode = m;
    const QCursor cursor = TSkStract::CursorByName(m == MouseMode::Zoom ? QStringLiteral("140")
                                                                        : QStringLiteral("143"));
    for (TPaintBox* box : {box1.data(), box2.data()})
        if (box)
            box->setCursor(cursor);
}

void TfrmPreviewFormPrivate::showPrintScale()
{
    // The label shows the inverse of the viewer's scale: 1.25 reads 80 and 0.8 reads 125.
    if (labelZoomPrint)
        labelZoomPrint->SetCaption(FormatPattern(printZoomPattern, {100 / viewer.printScale()}) +
                                   QLatin1Char('%'));
}

// Handles a press in order of precedence: print scale, then view zoom, then the start of a drag.
// The position is in the first box's coordinates.
void TfrmPreviewFormPrivate::boxPress(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton pressed = event->button();
    if (printZoom) {
        // The label shows 100 / scale: between 50 % and 150 %.
        constexpr double Slack = 1e-9;
        const double scale = viewer.printScale();
        double next = scale;
        // The right button lowers the percentage and the left one raises it: from scale 1, right
        // gives 1.25 and the label 80, left gives 0.8 and 125. The limit is tested on the value
        // before the step, and Slack absorbs the rounding error of repeated steps.
        if (pressed == Qt::RightButton && 100 / scale > 50 + Slack)
            next = scale * 1.25;
        else if (pressed == Qt::LeftButton && 100 / scale < 150 - Slack)
            next = scale / 1.25;
        // An exact comparison is enough, since next is a plain copy of scale unless a step was
        // taken.
        if (next != scale) {
            // The scale has to be set before RenderPages, as the document is formatted anew with
            // it.
            viewer.setPrintScale(next);
            q->RenderPages();
            box1->update();
            q->UpdateNav();
            q->ShowPage(currentPage);
        }
        showPrintScale();
        return;
    }
    if (mode == MouseMode::Zoom) {
        // The point is kept as a fraction of the page before zooming, because the page's size in
        // pixels is about to change. A sheet without size counts as pressed in the middle.
        const double fx = page1->width() > 0 ? double(pos.x()) / page1->width() : 0.5;
        const double fy = page1->height() > 0 ? double(pos.y()) / page1->height() : 0.5;
        if (pressed == Qt::LeftButton && zoom < 20)
            zoom *= 1.25;
        else if (pressed == Qt::RightButton && zoom > 0.1)
            zoom /= 1.25;
        // Item 2 makes the layout keep the zoom just changed; with a fit item FormResize would
        // compute it again and lose the step.
        setZoomItem(2);
        q->FormResize();
        // The point pressed comes to the middle of the page area.
        QWidget* view = scrollBox->viewport();
        // Needs the new sheet size and scroll range, hence after FormResize. A sheet at x 10, 500
        // wide and pressed at 0.4, puts the point at 210; in a view 300 wide the bar goes to 60.
        // The scroll bar itself limits values outside its range.
        scrollBox->horizontalScrollBar()->setValue(page1->x() + Round(page1->width() * fx) -
                                                   view->width() / 2);
        scrollBox->verticalScrollBar()->setValue(page1->y() + Round(page1->height() * fy) -
                                                 view->height() / 2);
        return;
    }
    if (pressed == Qt::LeftButton) {
        dragStartX = pos.x();
        dragStartY = pos.y();
        dragging = true;
    }
}

void TfrmPreviewFormPrivate::boxMove(QMouseEvent* event)
{
    if (!dragging)
        return;
    // The box moves with the scroll: the point held stays under the pointer.
    const QPoint pos = event->position().toPoint();
    QScrollBar* h = scrollBox->horizontalScrollBar();
    QScrollBar* v = scrollBox->verticalScrollBar();
    // The start point is left unchanged on purpose of the arithmetic: held at 100 with the pointer
    // now at 90, the bar grows by 10, the box shifts left by 10 and the pointer is over 100 again.
    h->setValue(h->value() + dragStartX - pos.x());
    v->setValue(v->value() + dragStartY - pos.y());
}

void TfrmPreviewFormPrivate::switchPages(bool two)
{
    // Must precede the button changes: with item 0 or 1, FormResize would press one_page again.
    // The zoom stays what the last layout gave.
    setZoomItem(2);
    q->ZoomChanged();
    SetUp(button(QStringLiteral("fit_page")));
    SetUp(button(QStringLiteral("fit_width_page")));
    SetDown(button(QStringLiteral("two_page")), two);
    SetDown(button(QStringLiteral("one_page")), !two);
    // Lays out once more, now that two_page has its new state.
    q->FormResize();
}

void TfrmPreviewFormPrivate::applyHeader()
{
    if (showPageNumbers) {
        // The owner's header is drawn first and the number on top of it, so switching numbers on
        // does not remove what the owner prints.
        viewer.setPageHeader([this](QPainter& painter, int page, const QRectF& rect) {
            if (ownerHeader)
                ownerHeader(painter, page, rect);
            q->DrawPageNumber(painter, page, rect.width());
        });
    } else {
        viewer.setPageHeader(ownerHeader);
    }
}

void TfrmPreviewFormPrivate::toggleNumbers()
{
    showPageNumbers = !showPageNumbers;
    SetDown(button(QStringLiteral("num_page")), showPageNumbers);
    // The header becomes part of the recorded pages, so it has to be in place before RenderPages.
    applyHeader();
    q->RenderPages();
    q->ShowPage(currentPage);
    q->UpdateNav();
}

void TfrmPreviewFormPrivate::toggleOrientation()
{
    TSkSpeedButton* orient = button(QStringLiteral("orient_page"));
    if (!orient)
        return;
    const bool landscape = printer->orientation() != QPageLayout::Landscape;
    // The new paper must be set before the pages are formatted for it. FormResize follows too,
    // since the sheet's sides have changed places.
    printer->setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    SetDown(orient, landscape);
    // After a cancel the pages formatted so far are shown on sheets of the new paper.
    q->RenderPages();
    q->FormResize();
    q->ShowPage(currentPage);
    q->UpdateNav();
}

// Carries out the first command of the string and ignores further ones, as it does unknown names.
void TfrmPreviewForm::PreviewAction(const QString& command)
{
    const TSkCommand parsed(command);
    if (parsed.Count() == 0)
        return;
    const QString name = parsed.Commands.front().Name;
    const int count = d->printer->pageCount();
    auto is = [&name](const char* text) { return name == QLatin1String(text); };
    if (is("first_page")) {
        ShowPage(0);
        UpdateNav();
    } else if (is("prev_page")) {
        // No check is needed at the first page: ShowPage brings -1 back to 0. The same holds for
        // last_page without pages, where count - 1 is -1.
        ShowPage(d->currentPage - 1);
        UpdateNav();
    } else if (is("next_page")) {
        ShowPage(d->currentPage + 1);
        UpdateNav();
    } else if (is("last_page")) {
        ShowPage(count - 1);
        UpdateNav();
    } else if (is("goto_page")) {
        GoToPage();
    } else if (is("select_page")) {
        // An empty selection, or one that repeats the current page, is ignored, so a list merely
        // set to follow the page causes no second pass.
        if (d->pageCombo && d->pageCombo->currentIndex() >= 0 &&
            d->pageCombo->currentIndex() != d->currentPage) {
            ShowPage(d->pageCombo->currentIndex());
            UpdateNav();
        }
    } else if (is("zoom")) {
        ZoomChanged();
    } else if (is("fit_page") || is("fit_width_page")) {
        const bool whole = is("fit_page");
        SetDown(d->button(QStringLiteral("fit_page")), whole);
        SetDown(d->button(QStringLiteral("fit_width_page")), !whole);
        // Released before the layout, because FormResize updates the fit buttons just while
        // two_page is up.
        SetUp(d->button(QStringLiteral("two_page")));
        d->setZoomItem(whole ? 0 : 1);
        ZoomChanged();
    } else if (is("one_page") || is("two_page")) {
        d->switchPages(is("two_page"));
    } else if (is("zoom_page") || is("move_page")) {
        const bool zooming = is("zoom_page");
        d->setPageCursor(zooming ? MouseMode::Zoom : MouseMode::Move);
        SetDown(d->button(QStringLiteral("zoom_page")), zooming);
        SetDown(d->button(QStringLiteral("move_page")), !zooming);
        SetUp(d->button(QStringLiteral("print_zoom")));
        // Choosing a mouse mode also ends print scaling, which would otherwise go on taking the
        // presses.
        d->printZoom = false;
        d->dragging = false;
    } else if (is("print_zoom")) {
        d->printZoom = !d->printZoom;
        SetDown(d->button(QStringLiteral("print_zoom")), d->printZoom);
        SetDown(d->button(QStringLiteral("zoom_page")));
        SetUp(d->button(QStringLiteral("move_page")));
        // Print scaling borrows the zoom cursor and leaves the mode at Zoom, so switching it off
        // returns to zooming even if Move was active before.
        d->setPageCursor(MouseMode::Zoom);
        d->showPrintScale();
    } else if (is("num_page")) {
        d->toggleNumbers();
    } else if (is("orient_page")) {
        d->toggleOrientation();
    } else if (is("print") || is("print_select")) {
        PrintSelect();
    } else if (is("print_event")) {
        PrintEven();
    } else if (is("print_no_event")) {
        PrintOdd();
    }
}

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the program-wide filter brings events of widgets being destroyed too, and
    // the scroll box must not be looked at then.
    if (event->type() == QEvent::Resize && d && d->scrollBox && watched == d->scrollBox->viewport())
        FormResize();
    // The event is passed on in any case; the layout just reacts to the resize and does not
    // consume it.
    return TSkForm::eventFilter(watched, event);
}

void TfrmPreviewForm::showEvent(QShowEvent* event)
{
    TSkForm::showEvent(event);
    // The layout is done again here because the viewport has its real size once the form is shown.
    ZoomChanged();
    ShowPage(d->currentPage);
    UpdateNav();
    d->showPrintScale();
    // as_const keeps the loop from detaching the hash, which would copy it if it were shared.
    for (const auto& b : std::as_const(d->buttons))
        if (b)
            b->update();
}

void TfrmPreviewForm::closeEvent(QCloseEvent* event)
{
    // The paper goes back to portrait; the pages go with the preview, so none are formatted.
    if (d->printer->orientation() == QPageLayout::Landscape)
        d->printer->setOrientation(QPageLayout::Portrait);
    SetUp(d->button(QStringLiteral("orient_page")));
    d->showPageNumbers = false;
    // Done here as well as in the destructor, since a closed form can go on existing while the
    // viewer is used elsewhere.
    d->viewer.setPageHeader(d->ownerHeader);
    d->dragging = false;
    TSkForm::closeEvent(event);
}
