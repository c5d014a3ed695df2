#pragma once

#include "skForm.h"

#include <QPointer>
#include <QSize>
#include <memory>

class TSkHtml;
class TSkStract;

// The picture viewer: one picture at its own size in the modal window "Увеличенное
// изображение", built from "struct_viewpic.txt" around its HTML panel "html". The caption comes
// from the picture's ".cap" file; "save_as" writes the picture's bytes to a file of the user's
// choice, "wallpaper" makes it the desktop's wallpaper.
class TfrmViewPic : public TSkForm
{
    Q_OBJECT
public:
    static constexpr const char* StructFile = "struct_viewpic.txt";

    // Builds the screen when its structure file exists; see HasViewer().
    explicit TfrmViewPic(QWidget* owner = nullptr);
    ~TfrmViewPic() override;

    // False when the structure file is missing or has no panel "html": the window cannot show
    // a picture, and the entry uses the plain window instead.
    bool HasViewer() const { return m_html != nullptr; }
    TSkHtml* Html() const { return m_html; }
    TSkStract* stract() const { return m_stract.get(); }
    QString Picture() const { return m_picture; }
    QString Base() const { return m_base; }
    // The caption the screen was designed with, kept when the picture has no caption of its own.
    QString DesignedCaption() const { return m_designedCaption; }
    // What the window needs to show the laid-out page whole (valid after Show).
    QSize NeededSize() const { return m_needed; }

    // Shows the picture resolved against the base page's folder (empty: the program folder),
    // takes its caption and fits the window to it: its own size when the work area holds it,
    // else maximised, still with its close button and Esc.
    void Show(const QString& base, const QString& picture);
    void SavePicture();
    void SetAsWallpaper();
    // The window's command handler: the first command of the string.
    void ViewPicAction(const QString& command);

    // The caption file of a picture: the same path with ".cap" for its extension.
    static QString CaptionFile(const QString& picture);
    // The first line of the picture's caption file; empty when there is none or it is blank.
    static QString ReadCaption(const QString& picture);

private:
    void setCaption(const QString& caption);
    void fitWindow();

    std::unique_ptr<TSkStract> m_stract;
    QPointer<TSkHtml> m_html;
    QString m_picture;
    QString m_base;
    QString m_designedCaption;
    QSize m_needed;
};

// The picture-viewer entry: the viewer for the picture, modal, freed when it closes; the plain
// window when the viewer's screen cannot be built.
void ShowViewPicWindow(const QString& base, const QString& picture);
