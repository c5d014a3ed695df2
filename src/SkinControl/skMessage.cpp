#include "skMessage.h"

#include "DatPack.h"
#include "Platform.h"
#include "controls/TSkLabel.h"
#include "skForm.h"
#include "skUseStract.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace {

// The box grows or shrinks with its text: the label keeps its margins (its anchors size it with
// the box), wider for long lines up to twice its designed width or its screen's, and as high as
// the wrapped text.
void FitMessage(QWidget& dialog, QLabel& label, const QWidget* owner)
{
    const int designed = label.width();
    // Never wider than the screen it is centred over.
    const int widest =
        owner ? std::max(designed, owner->width() - (dialog.width() - designed)) : designed * 2;
    const QFontMetrics metrics(label.font());
    int width = designed;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line) + 2);
    width = std::min({width, designed * 2, widest});
    const QRect text = metrics.boundingRect(
        QRect(0, 0, width, 0), int(Qt::TextWordWrap | label.alignment()), label.text());
    const int height = std::max(text.height(), metrics.height()) + 4;
    // The label's anchors give it the new size with the box's.
    dialog.resize(dialog.width() + width - designed, dialog.height() + height - label.height());
}

// Over the middle of the screen that raised it, inside the available area.
void CenterOver(QWidget& dialog, QWidget* owner)
{
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QPoint middle = owner ? owner->frameGeometry().center() : area.center();
    QRect box(QPoint(), dialog.size());
    box.moveCenter(middle);
    if (area.isValid()) {
        box.moveLeft(std::clamp(box.left(), area.left(),
                                std::max(area.left(), area.right() - box.width() + 1)));
        box.moveTop(std::clamp(box.top(), area.top(),
                               std::max(area.top(), area.bottom() - box.height() + 1)));
    }
    dialog.move(box.topLeft());
}

} // namespace

void ShowMessageBox(const QString& text, const QFont*)
{
    static const QRegularExpression lineBreak(QStringLiteral("#13#10"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString message = text;
    message.replace(lineBreak, QStringLiteral("\r\n"));
    const QString file = QStringLiteral("struct_message.txt");
    if (!ArchiveFileExists(file)) {
        platform::dialogs().message(message);
        return;
    }
    QWidget* owner = QApplication::activeWindow();
    TfrmFORM dialog(owner);
    TSkStract builder(&dialog, file);
    builder.LoadStructure();
    builder.AttachForm();
    if (auto* label =
            qobject_cast<TSkLabel*>(builder.FindControl(QStringLiteral("label_messge")))) {
        label->SetCaption(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        FitMessage(dialog, *label, owner);
    }
    CenterOver(dialog, owner);
    dialog.ShowModal();
}

void OpenHtmlPage(QStringList& lines, const QString& bodyAttributes)
{
    lines.prepend(QStringLiteral("<body ") + bodyAttributes + QLatin1Char('>'));
    lines.prepend(QStringLiteral("<head></head>"));
    lines.prepend(QStringLiteral("<html>"));
}

void CloseHtmlPage(QStringList& lines)
{
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
}

void BusyCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QCoreApplication::processEvents();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
