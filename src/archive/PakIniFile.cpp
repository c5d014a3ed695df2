/*
 * Parses INI text into sections and lines kept in memory, and answers lookups from them.
 * LoadFromPack reads and decodes a file and hands it to SetText, which replaces everything held
 * before. Sections are indexed by folded name while parsing, and keys are indexed per section on
 * the first ReadString. LoadText shares only the line splitting and returns plain text.
 */
#include "PakIniFile.h"

#include "Cp1251.h"
#include "DatPack.h"

namespace {

// Lines end at CR LF, CR or LF; a NUL ends the text; a final line break adds no empty line.
template <typename Handle> void forEachLine(const QString& text, Handle handle)
{
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView all = QStringView(text).left(nul < 0 ? text.size() : nul);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // "a", CR LF, CR LF, "b" gives "a", an empty line and "b": the LF of each pair is skipped
        // below, otherwise every CR LF would count as two breaks.
        handle(all.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        handle(all.mid(start));
}

// Blanks and control characters off both ends (not every Unicode space: a no-break space
// belongs to the text).
QStringView trimView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// Names must be folded here both when stored and when looked up, or the hashes would not match.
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
    m_badLines.clear();
    int number = 0;
    auto bad = [&](QStringView line) {
        m_badLines.push_back(
            {number, m_sections.empty() ? QString() : m_sections.back().name, line.toString()});
    };
    // Views into the text until a line is kept: building a screen reads many lines.
    forEachLine(text, [&](QStringView raw) {
        ++number;
        const QStringView line = trimView(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            return;
        // The bracket has to be the last character: "[Main] ; note" is no header and goes on as an
        // ordinary line. "[]" opens a section with an empty name.
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) &&
            line.endsWith(QLatin1Char(']'))) {
            Section section;
            section.name = trimView(line.mid(1, line.size() - 2)).toString();
            // Inserted before the push, so the size is the index the new section will get. A
            // repeated name overwrites the entry; the earlier section stays in the list but
            // lookups no longer reach it.
            m_index.insert(foldName(section.name), int(m_sections.size()));
            m_sections.push_back(std::move(section));
            return;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Reporting does not reject: "=5" inside a section is reported and still stored, with an
        // empty key.
        if (eq < 0 || m_sections.empty() || trimView(line.left(eq)).isEmpty())
            bad(line);
        if (m_sections.empty())
            return;
        Section& section = m_sections.back();
        Line entry;
        if (eq < 0) {
            entry.text = line.toString();
        } else {
            entry.hasKey = true;
            const QStringView name = trimView(line.left(eq));
            const QStringView value = trimView(line.mid(eq + 1));
            entry.name = name.toString();
            entry.value = value.toString();
            // Both branches give name=value; an exact line is just copied. For "a = 1" the "=" is
            // at 2 but the name has 1 character, so the text is rebuilt as "a=1".
            if (name.size() == eq && value.size() == line.size() - eq - 1)
                entry.text = line.toString();
            else
                entry.text = entry.name + QLatin1Char('=') + entry.value;
        }
        section.lines.push_back(std::move(entry));
    });
}

// The pointer goes into m_sections and holds only until the next SetText or LoadFromPack.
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
        // One item per line, empty for a line without "=", so positions agree with those of
        // ReadSectionValues.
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
    // Built inside a const method through mutable fields, so one object must not be read from
    // several threads at once. Rising order lets a later duplicate key overwrite the earlier one.
    if (!s->indexed) {
        for (int i = 0; i < int(s->lines.size()); ++i)
            if (s->lines[size_t(i)].hasKey)
                s->keys.insert(foldName(s->lines[size_t(i)].name), i);
        s->indexed = true;
    }
    const auto it = s->keys.constFind(foldName(key));
    // A key written with nothing after "=" yields an empty string, not the default.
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
    forEachLine(DecodeText(pack.bytes()), [&](QStringView line) {
        text += line;
        // The last line gets its CR LF too, even when the file ends without a break.
        text += QLatin1String("\r\n");
    });
    if (!replacement.isEmpty())
        text.replace(QLatin1String("%s"), replacement, Qt::CaseInsensitive);
    return text;
}
