#pragma once

#include "skForm.h"

#include <memory>

class TSkStract;

// The handbook: a tree of contents, the page it opens, history and bookmarks, the topics of the
// page and the reader it is written for. Built on its first opening; it keeps its place.
class TfrmHelp : public TSkForm
{
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* owner = nullptr);
    ~TfrmHelp() override;

    std::unique_ptr<TSkStract> Screen;

    // The page changed: its topics fill the list, the reader follows its branch.
    void PageChanged();
    // Opens a page as its line in the contents does.
    void OpenPage(const QString& fileName);
    // The recording a page is read aloud from (archive name); empty for a page without one.
    static QString RecordingOf(const QString& page);
    // "▶ Послушать": the page's recording, extracted and loaded on the first press, plays.
    void Listen();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void StopListening();

    QString m_recording; // the recording of the page shown; empty when it has none
    QString m_loaded;    // the recording the player holds
};
