#include "skMessage.h"

#include "DatPack.h"
#include "Platform.h"
#include "controls/TSkLabel.h"
#include "skForm.h"
#include "skUseStract.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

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
    TfrmFORM dialog(QApplication::activeWindow());
    TSkStract builder(&dialog, file);
    builder.LoadStructure();
    builder.AttachForm();
    if (auto* label = qobject_cast<TSkLabel*>(builder.FindControl(QStringLiteral("label_messge"))))
        label->SetCaption(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
