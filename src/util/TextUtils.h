#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Text cutting routines shared by every reader of structure-file values.
// Positions in comments are counted from 1, as the value syntaxes are described.

void SplitFirst(QString& text, const QString& separator, QString& head);
void SplitLast(QString& text, const QString& separator, QString& tail);
int LastPos(const QString& sub, const QString& text);
QString TextBefore(const QString& text, const QString& separator);
void CutChars(int count, QString& text, QString& head);
QString CutText(const QString& text, int maxLength);
void ListNames(const QStringList& list, QStringList& names);
// progress, when given, receives the index + 1 of every line examined.
int FindInList(const QStringList& list, const QString& text, int start,
               const std::function<void(int)>& progress = {}, bool prefixOnly = false);
QString StarPart(const QString& text, int n);
QString InsertParam(const QString& action, const QString& value, bool append);
