// INI text of any bytes, then every look-up the screen builder makes.

#include "Cp1251.h"
#include "PakIniFile.h"

#include <cstdint>

// Walks from the listed sections to their keys and reads each key back. A listed section must
// exist, and its keys and values must be equal in number, so a repeated key has to count alike in
// both lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPakIniFile ini;
    ini.SetText(
        DecodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))));
    QStringList sections;
    ini.ReadSections(sections);
    QStringList keys;
    QStringList values;
    for (const QString& section : sections) {
        if (!ini.SectionExists(section))
            __builtin_trap();
        ini.ReadSection(section, keys);
        ini.ReadSectionValues(section, values);
        if (keys.size() != values.size())
            __builtin_trap();
        for (const QString& key : keys)
            ini.ReadString(section, key, QString());
    }
    return 0;
}
