#pragma once

#include "HtmlViewer.h"

#include <QByteArray>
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
