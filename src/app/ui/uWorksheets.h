#pragma once

#include "uScreenForm.h"
#include "uWorksheet.h"

#include <functional>

class IStickerEvents;
class TStickerNote;

// The page of a sheet: the exercise's name, lines for the child's name and the date, the task and
// the problems as tables; with answers, a page of them after it.
QString WorksheetHtml(const TWorksheet& sheet, bool answers);
// The page on A4 paper as a PDF file; false with the reason when it cannot be written.
bool WriteWorksheetPdf(const QString& html, const QString& fileName, QString& error);
// "trainer --worksheet E --level N --count K [--answers] --pdf FILE": the teacher's sheet for a
// whole class, without a window. The exit code; messages go to the error stream.
int RunWorksheetCommand(const QStringList& arguments);
// True when the arguments ask for that.
bool IsWorksheetCommand(const QStringList& arguments);

// The worksheets screen: the teacher chooses an exercise, its level, how many problems and
// whether to add the answers, sees the sheet, previews and prints it.
class TfrmWorksheets : public TScreenForm
{
    Q_OBJECT
public:
    explicit TfrmWorksheets(QWidget* owner = nullptr);

    // A new sheet from the choices on the screen.
    void NewSheet();
    QString SheetHtml() const { return m_html; }
    // A sheet printed or written to a file, from the screen or its preview, is told to the
    // sticker album, which may announce a sticker here.
    void SetStickers(IStickerEvents* book, std::function<void(const QString& id)> openAlbum);
    TStickerNote* StickerNote() const { return m_note; }
    // Runs the print or preview command of the sheet; true when a sheet came out of it.
    bool PrintSheet(const QString& command);

protected:
    void ScreenBuilt() override;

private:
    void ExerciseChanged();

    QString m_html;
    IStickerEvents* m_stickers = nullptr;
    TStickerNote* m_note = nullptr;
};
