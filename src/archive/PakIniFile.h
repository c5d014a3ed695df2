#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file held wholly in memory, read through the archive. Section and key names are
// compared without regard to case; of duplicates the later one wins.
class TPakIniFile
{
public:
    TPakIniFile() = default;
    explicit TPakIniFile(const QString& fileName);

    void LoadFromPack(const QString& fileName);
    void SetText(const QString& text); // same rules, from a text already in memory
    QString FileName() const { return m_fileName; }

    void ReadSections(QStringList& list) const;
    void ReadSection(const QString& section, QStringList& list) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    void ReadSectionValues(const QString& section, QStringList& list) const;
    bool SectionExists(const QString& section) const;

    // A line that is no section header, key, comment or blank, or a key before the first section.
    // It is read as before (kept as a line of its section, or dropped before the first); this
    // only tells the author where it stands.
    struct BadLine
    {
        int line;        // from 1
        QString section; // the section it falls into; empty before the first
        QString text;    // trimmed
    };
    const std::vector<BadLine>& BadLines() const { return m_badLines; }

private:
    struct Line
    {
        QString name; // empty for a line without "="
        QString value;
        QString text; // as stored: name=value, or the line as it was
        bool hasKey = false;
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
        mutable QHash<QString, int>
            keys; // upper-cased key -> last line with it, built when first asked
        mutable bool indexed = false;
    };
    const Section* find(const QString& section) const;

    QString m_fileName;
    std::vector<Section> m_sections;
    std::vector<BadLine> m_badLines;
    QHash<QString, int> m_index; // upper-cased name -> last section with it
};

// The file as text, lines joined with CR LF; "%s"/"%S" replaced when replacement is not empty.
QString LoadText(const QString& fileName, const QString& replacement = {});
