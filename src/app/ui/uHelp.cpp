#include "uHelp.h"

#include "DatPack.h"
#include "HtmlViewer.h"
#include "TSkHtml.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkListBox.h"
#include "controls/TSkTree.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"

namespace help = names::help;

namespace {

// "dat\help\child\order.html#sums" has its topics in "dat\help\child\order.txt".
QString TopicsFile(QString page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        page.truncate(hash);
    const qsizetype dot = page.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return page.left(dot) + QStringLiteral(".txt");
}

} // namespace

TfrmHelp::TfrmHelp(QWidget* owner) : TSkForm(owner)
{
    setWindowTitle(QStringLiteral("frmHelp"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmHelp::~TfrmHelp()
{
    Screen.reset();
}

void TfrmHelp::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_help.txt"), ReportCrash,
        [](RHelpAction& action) {
            // Every command of this screen is the builder's; another name is a typing error.
            ShowUnknownControl(FirstCommandName(action));
        },
        [](QWidget*, const QString& name, const QStringList&, const QString&) {
            ShowUnknownControl(name);
        });
    if (TSkHtml* page = Screen->Find<TSkHtml>(help::Page))
        connect(page->Viewer, &THtmlViewer::historyChange, this, &TfrmHelp::PageChanged);
    SetTabOrder(*Screen, {help::Reader, help::Tree, help::Topics, help::Page, help::Close});
    Screen->AttachForm();
    // The children's branch stands open, its first line marked: the page shown at the start.
    if (TSkTree* tree = Screen->Find<TSkTree>(help::Tree)) {
        if (QTreeWidgetItem* first = tree->topLevelItem(0))
            first->setExpanded(true);
    }
    if (TSkHtml* page = Screen->Find<TSkHtml>(help::Page))
        page->SyncTree(page->Viewer->currentFile());
    PageChanged();
    FocusFirst(*Screen, {help::Tree});
}

void TfrmHelp::OpenPage(const QString& fileName)
{
    if (Screen)
        Screen->RunAction(QStringLiteral("html_load*") + help::Page + QLatin1Char('*') + fileName);
}

void TfrmHelp::PageChanged()
{
    TSkHtml* page = Screen ? Screen->Find<TSkHtml>(help::Page) : nullptr;
    if (!page)
        return;
    const QString file = page->Viewer->currentFile();
    if (auto* topics = Screen->Find<TSkListBox>(help::Topics)) {
        const QString list = TopicsFile(file);
        topics->Clear();
        if (!list.isEmpty() && ArchiveFileExists(list))
            topics->LoadFile(list);
    }
    // The reader follows the branch the page belongs to, without opening its first page.
    if (auto* reader = Screen->Find<TSkComboBox>(help::Reader)) {
        const bool adult = file.contains(QLatin1String("\\adult\\"), Qt::CaseInsensitive) ||
                           file.contains(QLatin1String("/adult/"), Qt::CaseInsensitive);
        reader->SetIndexQuietly(adult && reader->count() > 1 ? 1 : 0);
    }
}
