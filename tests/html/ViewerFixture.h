#pragma once

#include "HtmlViewer.h"
#include "PrintViewer.h"

#include <QByteArray>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// A whole page with a title and a body.
inline QByteArray Page(const QString& title, const QString& body)
{
    return (QStringLiteral("<html><head><title>") + title +
            QStringLiteral("</title></head><body>") + body + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Clicks the first link whose text is the given one.
inline void ClickLink(THtmlViewer& viewer, const QString& text)
{
    QTextCursor cursor = viewer.document()->find(text);
    QVERIFY2(!cursor.isNull(), qPrintable(text));
    cursor.setPosition(cursor.selectionStart() + 1);
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, viewer.cursorRect(cursor).center());
}

// The print dialog answered by the test: a PDF file and the range it chose.
class RecordingPrintDialog : public IPrintDialog
{
public:
    bool exec(QPrinter& printer, TPrintRange& range) override
    {
        asked = range;
        ++calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        range.allPages = all;
        range.fromPage = from;
        range.toPage = to;
        return accept;
    }
    QString file;
    bool accept = true;
    bool all = true;
    int from = 1;
    int to = 1;
    int calls = 0;
    TPrintRange asked;
};
