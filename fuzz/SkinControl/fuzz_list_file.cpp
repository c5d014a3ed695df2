// Arbitrary bytes as the file of two combo boxes (editable and list only) and of a list box,
// loaded by their keys and by "combo_load", offscreen: nothing may crash or hang.
#include "FuzzEnvironment.h"
#include "PlatformStubs.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkListBox.h"
#include "skApplication.h"
#include "skForm.h"
#include "skRegistry.h"
#include "skTypeContext.h"
#include "skUseStract.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

namespace {

const char* const Structure = "[f]\ntype=form\nwidth=300\nheight=300\n"
                              "[c1]\ntype=combo_box\naction=pick*insert\nload=items.txt\n"
                              "[c2]\ntype=combo_box\naction=pick*insert\nread_only=1\n"
                              "load=items.txt\n"
                              "[l1]\ntype=list_box\naction=open\nload=items.txt\n";

// Enough items to reach every kind of line without making one input slow.
constexpr int MaxVisited = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment env;
    env.platform->dialogs.clear();
    {
        QFile file(env.platform->system.programFolder() + QStringLiteral("items.txt"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TSkForm form;
    TSkStract builder(&form, QStringLiteral("struct_fuzz.txt"));
    builder.setOnAction([](RHelpAction&) {});
    TApplication::RunGuarded([&] {
        builder.LoadStructureText(QString::fromLatin1(Structure));
        builder.AttachForm();
        builder.RunAction(QStringLiteral("combo_load*c1*items.txt//combo_load*c2*items.txt"));
        for (const QString& name : {QStringLiteral("c1"), QStringLiteral("c2")}) {
            if (TSkComboBox* box = builder.Find<TSkComboBox>(name)) {
                for (int i = std::min(box->count(), MaxVisited); i >= -1; --i) {
                    box->setCurrentIndex(i);
                    box->GetValue();
                }
            }
        }
        if (TSkListBox* list = builder.Find<TSkListBox>(QStringLiteral("l1"))) {
            for (int i = 0; i < std::min(list->count(), MaxVisited); ++i) {
                list->setCurrentRow(i);
                sk::TypeContext(builder).ControlClick(list);
            }
        }
    });
    return 0;
}
