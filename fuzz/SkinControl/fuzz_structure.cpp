// Arbitrary structure files built offscreen by the real builder: nothing may crash or hang.
#include "Cp1251.h"
#include "FuzzEnvironment.h"
#include "PlatformStubs.h"
#include "skApplication.h"
#include "skForm.h"
#include "skRegistry.h"
#include "skUseStract.h"

#include <cstdint>
#include <cstdlib>

// Decodes the bytes to text, builds a form from it under RunGuarded, then resizes that form twice.
// The static environment is set up once and serves every later input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment env;
    env.platform->dialogs.clear();
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    {
        // The form is declared before the builder that points to it, so it is destroyed after it.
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
