#pragma once

#include <QByteArray>
#include <QString>

// The single-byte Cyrillic code page of archive names and of older content files.
QString DecodeCp1251(const QByteArray& bytes);
// Characters the code page lacks become '?'; ok (when given) tells whether any did.
QByteArray EncodeCp1251(const QString& text, bool* ok = nullptr);
// A program text file: UTF-8 when it starts with a byte-order mark or is valid UTF-8 with
// non-ASCII bytes, Windows-1251 otherwise.
QString DecodeText(const QByteArray& bytes);
// Lower case as the code page does it (Cyrillic included).
QString LowerText(const QString& text);
