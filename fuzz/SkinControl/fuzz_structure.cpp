// Arbitrary structure files built offscreen by the real builder: nothing may crash or hang.
#include "Cp1251.h"
#include "PlatformStubs.h"
#include "skApplication.h"
#include "skForm.h"
#include "skRegistry.h"
#include "skUseStract.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Environment
{
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
        app = new TApplication(argc, argv);
        platform = new ScopedPlatform;
        RegisterSkinControl(registry);
        registry.freeze();
        registry.install();
        // With the loop told to end, every modal loop ("form_show", message boxes) returns at
        // once instead of waiting for a user.
        QCoreApplication::exit(0);
    }
    int argc = 1;
    char name[8] = "fuzzer";
    char* argv[2] = {name, nullptr};
    TApplication* app;
    ScopedPlatform* platform;
    TSkRegistry registry;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    env.platform->dialogs.clear();
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    {
        TSkForm form;
        TSkStract builder(&form, QStringLiteral("struct_fuzz.txt"));
        builder.setOnAction([](RHelpAction&) {});
        TApplication::RunGuarded([&] {
            builder.LoadStructureText(text);
            builder.AttachForm();
            form.resize(300, 200);
            form.resize(900, 700);
        });
    }
    return 0;
}
