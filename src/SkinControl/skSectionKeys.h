#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TPakIniFile;

// One section of a structure file, read once as its "name=value" lines (ReadSectionValues), so
// that the builder does not look every key up through the whole file. Keys match as the INI
// file matches them, and of repeated keys the last line wins, as in a look-up by name.
namespace sk::section {

struct Key
{
    QString key;   // lower case; empty for a line without "="
    QString value; // the value the file gives for this key
};

// The value of key in the lines; empty when absent.
QString Value(const QStringList& lines, QLatin1String key);

// Every line in file order. A section of very many lines looks each key up by name instead,
// so that the work stays linear.
std::vector<Key> Keys(const TPakIniFile& ini, const QString& section, const QStringList& lines);

// Every number standing alone in value (between separators, not part of a word, a hex colour or
// a decimal fraction) beyond -limit..limit becomes the limit; true when one did. Later sums and
// negations of key values then cannot overflow.
bool ClampNumbers(QString& value, int limit);

// Keys whose value is text for the user, where a number is only a number.
bool IsTextKey(const QString& key);

} // namespace sk::section
