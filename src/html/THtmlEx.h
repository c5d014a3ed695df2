#pragma once

#include <QStringList>
#include <QWidget>

class THtmlViewer;
class THtmlScrollBar;

// The viewer with two skinned scroll bars in place of its own, kept in step with it.
// It knows nothing of commands.
class THtmlEx : public QWidget
{
    Q_OBJECT

public:
    explicit THtmlEx(QWidget* owner = nullptr);
    ~THtmlEx() override;

    THtmlViewer* Viewer = nullptr;
    THtmlScrollBar* VertBar = nullptr;
    THtmlScrollBar* HorzBar = nullptr;
    bool ShowHorzBar = true;
    bool ShowVertBar = true;

    void SetShowHorzBar(bool value) { ShowHorzBar = value; }
    void SetShowVertBar(bool value) { ShowVertBar = value; }
    int GetHorzPosition() const;
    void SetHorzPosition(int position);
    void SetPosition(int position);
    // "file#anchor"; a missing file throws TError and keeps the page.
    void LoadFile(const QString& fileName);
    void LoadHtmlText(const QString& text);
    void LoadLines(const QStringList& lines);
    void ShowCentered(const QString& content, const QString& align);
    void EditPage();
    void SyncScrollBars();

    void ViewerKey(int key, Qt::KeyboardModifiers shift, bool down);
    void ViewerWheel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeChildren();

    bool m_syncing = false;
    int m_relayoutDepth = 0;
};
