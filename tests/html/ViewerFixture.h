#pragma once

#include "HtmlViewer.h"
#include "PrintViewer.h"

#include <QApplication>
#include <QByteArray>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>

// A whole page with a title and a body.
inline QByteArray Page(const QString& title, const QString& body)
{
    return (QStringLiteral("<html><head><title>") + title +
            QStringLiteral("</title></head><body>") + body + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Runs fn once a visible top-level T exists, from the event loop (for modal windows).
template <class T> void WhenShown(std::function<void(T*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                fn(t);
                return;
            }
        }
    });
    timer->start();
}

// A cursor at the first picture whose source is src; null when there is none.
inline QTextCursor PictureCursor(THtmlViewer& viewer, const QString& src)
{
    QTextCursor cursor(viewer.document());
    for (;;) {
        cursor = viewer.document()->find(QString(QChar::ObjectReplacementCharacter), cursor);
        if (cursor.isNull() || cursor.charFormat().toImageFormat().name() == src)
            break;
    }
    if (cursor.isNull())
        return cursor;
    QTextCursor at(viewer.document());
    at.setPosition(cursor.selectionStart());
    return at;
}

// A viewport point inside the picture at the cursor.
inline QPoint PointIn(THtmlViewer& viewer, const QTextCursor& picture)
{
    const QRect rect = viewer.cursorRect(picture);
    return QPoint(rect.left() + 6, rect.bottom() - 6);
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
