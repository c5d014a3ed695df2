// Arbitrary strip list files through the image strip offscreen: every item keeps its fields in
// their attributes of the page the strip writes, the count keeps its bound, and picks by step,
// index, name and key leave a current item that is one of the items.

#include "PlatformStubs.h"
#include "TListImg.h"

#include <QApplication>
#include <QBuffer>
#include <cstdint>
#include <memory>

namespace {

struct Strip
{
    Strip()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_strip_file";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    ScopedPlatform platform; // the reader's and the strip's messages are recorded
    std::unique_ptr<QApplication> app;
};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The quotes of an item's cell: its attributes only, whatever the names hold.
qsizetype Quotes(const QString& line)
{
    return line.count(QLatin1Char('"'));
}

void CheckPage(const TListImg& strip)
{
    const QStringList page = strip.PageLines();
    // The frame, the row's table, three lines an item; no arrows here.
    Check(page.size() == 3 + 1 + 3 * strip.Count() + 1 + 2);
    for (int i = 0; i < strip.Count(); ++i) {
        const TListImgItem& item = strip.Items().at(i);
        const QString& cell = page.at(4 + 3 * i + 1);
        const bool current = strip.HasSelection() && strip.SelectedIndex() == i;
        if (item.name.isEmpty())
            Check(Quotes(cell) == 2 && !cell.contains(QLatin1String("<a ")));
        else if (current)
            Check(Quotes(cell) == 14 && !cell.contains(QLatin1String("<a ")));
        else
            Check(Quotes(cell) == 16 && cell.count(QLatin1String("<a ")) == 1);
    }
}

void CheckSelection(const TListImg& strip)
{
    Check(strip.SelectedIndex() >= 0);
    if (strip.Count() == 0) {
        Check(!strip.HasSelection());
        return;
    }
    Check(strip.SelectedIndex() < strip.Count());
    if (strip.HasSelection())
        Check(strip.Selected() == strip.Items().at(strip.SelectedIndex()).name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Strip environment;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);

    TListImg strip;
    strip.resize(320, 72);
    QStringList picks;
    strip.SetOnAction([&picks](RHelpAction& action) { picks << action.Command; });
    strip.LoadStream(stream);
    Check(strip.Count() <= TListImg::MaxItems);
    for (const TListImgItem& item : strip.Items()) {
        Check(!item.name.contains(QLatin1Char('\n')) && !item.hint.contains(QLatin1Char('\n')));
        Check(!item.picture.contains(QLatin1Char('\r')));
    }
    if (strip.Count() > 0)
        CheckPage(strip);
    CheckSelection(strip);

    // Steps past both ends, a pick by index and one by the name of an item.
    strip.Select(QStringLiteral("prev"));
    Check(picks.isEmpty());
    strip.Select(QStringLiteral("next"));
    strip.KeyDown(Qt::Key_Right);
    CheckSelection(strip);
    strip.SelectIndex(int(size % 7) - 1);
    CheckSelection(strip);
    if (strip.Count() > 0) {
        const QString name = strip.Items().at(int(size) % strip.Count()).name;
        strip.Select(name);
        strip.Hover(name);
        CheckPage(strip);
        CheckSelection(strip);
    }
    for (const QString& pick : picks)
        Check(!pick.isEmpty());
    environment.platform.dialogs.clear();
    return 0;
}
