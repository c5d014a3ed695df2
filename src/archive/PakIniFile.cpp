#include "PakIniFile.h"

#include "Cp1251.h"
#include "DatPack.h"

namespace {

// Lines end at CR LF, CR or LF; a NUL ends the text; a final line break adds no empty line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView all = QStringView(text).left(nul < 0 ? text.size() : nul);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(all.mid(start, i - start).toString());
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        lines.append(all.mid(start).toString());
    return lines;
}

// Blanks and control characters off both ends (not every Unicode space: a no-break space
// belongs to the text).
QString trimLine(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin).toString();
}

QString foldName(const QString& name)
{
    return name.toUpper();
}

} // namespace

TPakIniFile::TPakIniFile(const QString& fileName)
{
    LoadFromPack(fileName);
}

void TPakIniFile::LoadFromPack(const QString& fileName)
{
    m_fileName = fileName;
    TPack pack(fileName);
    SetText(DecodeText(pack.bytes()));
}

void TPakIniFile::SetText(const QString& text)
{
    m_sections.clear();
    m_index.clear();
    for (const QString& raw : splitLines(text)) {
        const QString line = trimLine(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) &&
            line.endsWith(QLatin1Char(']'))) {
            Section section;
            section.name = trimLine(QStringView(line).mid(1, line.size() - 2));
            m_index.insert(foldName(section.name), int(m_sections.size()));
            m_sections.push_back(std::move(section));
            continue;
        }
        if (m_sections.empty())
            continue;
        Section& section = m_sections.back();
        Line entry;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            entry.text = line;
        } else {
            entry.hasKey = true;
            entry.name = trimLine(QStringView(line).left(eq));
            entry.value = trimLine(QStringView(line).mid(eq + 1));
            entry.text = entry.name + QLatin1Char('=') + entry.value;
            section.keys.insert(foldName(entry.name), int(section.lines.size()));
        }
        section.lines.push_back(std::move(entry));
    }
}

const TPakIniFile::Section* TPakIniFile::find(const QString& section) const
{
    const auto it = m_index.constFind(foldName(section));
    return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

void TPakIniFile::ReadSections(QStringList& list) const
{
    list.clear();
    list.reserve(qsizetype(m_sections.size()));
    for (const Section& section : m_sections)
        list.append(section.name);
}

void TPakIniFile::ReadSection(const QString& section, QStringList& list) const
{
    list.clear();
    if (const Section* s = find(section)) {
        for (const Line& line : s->lines)
            list.append(line.name);
    }
}

QString TPakIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    const Section* s = find(section);
    if (!s)
        return defaultValue;
    const auto it = s->keys.constFind(foldName(key));
    return it == s->keys.constEnd() ? defaultValue : s->lines[*it].value;
}

void TPakIniFile::ReadSectionValues(const QString& section, QStringList& list) const
{
    list.clear();
    if (const Section* s = find(section)) {
        for (const Line& line : s->lines)
            list.append(line.text);
    }
}

bool TPakIniFile::SectionExists(const QString& section) const
{
    return find(section) != nullptr;
}

QString LoadText(const QString& fileName, const QString& replacement)
{
    TPack pack(fileName);
    QString text;
    for (const QString& line : splitLines(DecodeText(pack.bytes())))
        text += line + QLatin1String("\r\n");
    if (!replacement.isEmpty())
        text.replace(QLatin1String("%s"), replacement, Qt::CaseInsensitive);
    return text;
}
