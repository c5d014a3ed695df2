// Arbitrary bytes as the data file of a bar chart, offscreen, then size changes, a larger
// maximum and painting: nothing may crash or hang, and every bar stays inside its control.
#include "FuzzEnvironment.h"
#include "PlatformStubs.h"
#include "controls/TskDiagram.h"
#include "skApplication.h"

#include <QFile>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const QString FileName = QStringLiteral("fuzz_chart.txt");

void write(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

void check(const TskDiagram& chart, double maxLimit)
{
    if (chart.Bars().size() > size_t(TskDiagram::MaxLines))
        std::abort();
    if (!std::isfinite(chart.Max()) || chart.Max() < 0 || chart.Max() > maxLimit)
        std::abort();
    for (const TPoloska* bar : chart.Bars()) {
        if (!std::isfinite(bar->Value()) || bar->Value() > chart.Max())
            std::abort();
        const QRect r = bar->BarRect();
        if (r.left() < 0 || (!r.isEmpty() && r.left() + r.width() > bar->width()))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment env;
    env.platform->dialogs.clear();
    write(env.platform->system.programFolder() + FileName, data, size);

    TskDiagram chart;
    chart.resize(240, 200);
    chart.show();
    TApplication::RunGuarded([&] { chart.LoadFile(FileName); });
    check(chart, TskDiagram::MaxValue);
    if (env.platform->dialogs.texts().size() > 1)
        std::abort(); // one message a file at most
    chart.SetMax(chart.Max() * 2 + 1);
    chart.SetLineHeight(26);
    chart.resize(97, chart.height());
    check(chart, TskDiagram::MaxValue * 2 + 1);
    // Painting goes through the texts and the rectangles of a few bars.
    QImage image(97, 26, QImage::Format_RGB32);
    for (size_t i = 0; i < chart.Bars().size() && i < 8; ++i)
        chart.Bars()[i]->render(&image);
    chart.Clear();
    if (!chart.findChildren<TPoloska*>().isEmpty())
        std::abort();
    return 0;
}
