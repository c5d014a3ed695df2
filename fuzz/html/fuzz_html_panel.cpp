// Arbitrary HTML and link texts through the panel offscreen: the first line is a link that is
// clicked, the rest a page shown with its pictures and style sheets, then laid out and painted.

#include "HtmlHooks.h"
#include "HtmlViewer.h"
#include "PlatformStubs.h"
#include "TSkHtml.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>

namespace {

struct Panel
{
    Panel()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_html_panel";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        html = std::make_unique<TSkHtml>();
        html->resize(320, 240);
        html->OpenPictures = false; // the picture window would be modal
        html->OnAction = [](RHelpAction&) {};
    }
    ScopedPlatform platform; // shell, dialogs and a program folder of its own
    std::unique_ptr<QApplication> app;
    std::unique_ptr<TSkHtml> html;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Panel panel;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    const QString link = newline < 0 ? text : text.left(newline);
    const QString page = newline < 0 ? QString() : text.mid(newline + 1);

    TSkHtml& html = *panel.html;
    html.LoadHtmlText(page);
    StyleSheetLinks(page);
    bool handled = false;
    html.HotSpotClick(link, handled);
    if (handled != (LinkKindOf(link) == THtmlLinkKind::Picture))
        __builtin_trap();
    html.ShowCentered(link, link.left(8));
    html.ShowPicture(QString(), link);
    html.SyncScrollBars();
    QImage canvas(160, 120, QImage::Format_RGB32);
    html.render(&canvas);
    panel.platform.shell.clear();
    panel.platform.dialogs.clear();
    return 0;
}
