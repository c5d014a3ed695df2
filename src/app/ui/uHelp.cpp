#include "uHelp.h"

#include "DatPack.h"
#include "HtmlViewer.h"
#include "TSkHtml.h"
#include "controls/TSkComboBox.h"
#include "controls/TSkListBox.h"
#include "controls/TSkMedia.h"
#include "controls/TSkTree.h"
#include "skUseStract.h"
#include "uScreenNames.h"
#include "uScreens.h"
#include "uSounds.h"

#include <QHideEvent>

namespace help = names::help;

namespace {

// "dat\help\child\order.html#sums" has its topics in "dat\help\child\order.txt".
QString TopicsFile(QString page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        page.truncate(hash);
    // A name without a dot, or with only a leading one, gives an empty result, which PageChanged
    // takes as a page without topics.
    const qsizetype dot = page.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return page.left(dot) + QStringLiteral(".txt");
}

// The pages read aloud, each by its recording.
struct TRecording
{
    QString page;
    QString recording;
};

// The history's buttons: each is active only where it leads somewhere.
const QString BackButtons[] = {QStringLiteral("but_back"), QStringLiteral("but_back_list")};
const QString ForwardButtons[] = {QStringLiteral("but_forward"),
                                  QStringLiteral("but_forward_list")};

const TRecording Recordings[] = {
    {QStringLiteral("dat\\help\\child\\order.html"), sound::RuleOrder},
};

} // namespace

QString TfrmHelp::RecordingOf(const QString& page)
{
    QString file = page;
    const qsizetype hash = file.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        file.truncate(hash);
    file.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The separator put before the entry keeps the match to whole folder names:
    // "c:\app\dat\help\child\order.html" is found, "c:\olddat\help\child\order.html" is not.
    for (const TRecording& entry : Recordings) {
        // The viewer may name the page by its full path.
        if (file.compare(entry.page, Qt::CaseInsensitive) == 0 ||
            file.endsWith(QLatin1Char('\\') + entry.page, Qt::CaseInsensitive))
            return entry.recording;
    }
    return {};
}

TfrmHelp::TfrmHelp(QWidget* owner) : TSkForm(owner)
{
    setWindowTitle(QStringLiteral("frmHelp"));
    TApplication::RunGuarded([this] { FormCreate(); });
}

TfrmHelp::~TfrmHelp()
{
    // The builder goes first, while the strings that PageChanged and StopListening work with still
    // exist.
    Screen.reset();
}

void TfrmHelp::FormCreate()
{
    BeginScreen(
        *this, Screen, QStringLiteral("struct_help.txt"), ReportCrash,
        [this](RHelpAction& action) {
            // Every other command of this screen is the builder's; another name is a typing
            // error.
            const QString name = FirstCommandName(action);
            if (name == u"listen")
                Listen();
            else
                ShowUnknownControl(name);
        },
        [](QWidget*, const QString& name, const QStringList&, const QString&) {
            ShowUnknownControl(name);
        });
    if (TSkHtml* page = Screen->Find<TSkHtml>(help::Page))
        connect(page->Viewer, &THtmlViewer::historyChange, this, &TfrmHelp::PageChanged);
    SetTabOrder(*Screen, {help::Reader, help::Tree, help::Topics, help::Page, help::Play,
                          help::Pause, help::Stop, help::Track, help::Close});
    Screen->AttachForm();
    // The children's branch stands open, its first line marked: the page shown at the start.
    if (TSkTree* tree = Screen->Find<TSkTree>(help::Tree)) {
        if (QTreeWidgetItem* first = tree->topLevelItem(0))
            first->setExpanded(true);
    }
    if (TSkHtml* page = Screen->Find<TSkHtml>(help::Page))
        page->SyncTree(page->Viewer->currentFile());
    // A page opened while the structure was loading came before the signal was connected, so its
    // topics, reader and listening bar are set here.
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
    const QString recording = RecordingOf(file);
    if (recording != m_recording)
        StopListening();
    m_recording = recording;
    if (QWidget* bar = Screen->FindControl(help::Listen))
        bar->setVisible(!m_recording.isEmpty());
    if (auto* topics = Screen->Find<TSkListBox>(help::Topics)) {
        const QString list = TopicsFile(file);
        topics->Clear();
        if (!list.isEmpty() && ArchiveFileExists(list))
            topics->LoadFile(list);
    }
    // The contents show where the page stands: a branch whose first page is open stands open,
    // so the topic below is its first child.
    if (auto* tree = Screen->Find<TSkTree>(help::Tree)) {
        if (QTreeWidgetItem* node = tree->Selected()) {
            for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
                up->setExpanded(true);
            if (node->childCount() > 0)
                node->setExpanded(true);
            tree->scrollToItem(node);
        }
        tree->UpdateButtons();
        const bool back = tree->HistoryPos() + 1 < tree->HistoryCount();
        const bool forward = tree->HistoryPos() > 0;
        for (const QString& name : BackButtons)
            if (QWidget* button = Screen->FindControl(name))
                button->setEnabled(back);
        for (const QString& name : ForwardButtons)
            if (QWidget* button = Screen->FindControl(name))
                button->setEnabled(forward);
    }
    // The reader follows the branch the page belongs to, without opening its first page.
    if (auto* reader = Screen->Find<TSkComboBox>(help::Reader)) {
        const bool adult = file.contains(QLatin1String("\\adult\\"), Qt::CaseInsensitive) ||
                           file.contains(QLatin1String("/adult/"), Qt::CaseInsensitive);
        reader->SetIndexQuietly(adult && reader->count() > 1 ? 1 : 0);
    }
}

void TfrmHelp::Listen()
{
    auto* media = Screen ? Screen->Find<TSkMedia>(help::Media) : nullptr;
    if (!media || m_recording.isEmpty())
        return;
    // The player already holds this recording, so it is started again without another extraction.
    if (m_loaded == m_recording) {
        Screen->RunAction(QStringLiteral("media_play*") + help::Media);
        return;
    }
    // The player opens files from the disk only; loading plays at once. Handed over directly:
    // a folder's name may hold the command separators.
    const QString file = ExtractSound(m_recording);
    if (file.isEmpty())
        return;
    // Noted only after the extraction gave a file, so a failed one is tried again at the next
    // press.
    m_loaded = m_recording;
    media->LoadMedia(file);
}

void TfrmHelp::StopListening()
{
    auto* media = Screen ? Screen->Find<TSkMedia>(help::Media) : nullptr;
    if (media && !media->FileName().isEmpty())
        media->StopMedia();
}

void TfrmHelp::hideEvent(QHideEvent* event)
{
    // The form outlives its hiding, so the sound has to be stopped here. m_loaded is kept, and the
    // next visit can play without extracting again.
    StopListening();
    TSkForm::hideEvent(event);
}
