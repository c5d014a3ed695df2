/*
 * Helps an HTML viewer find, read and tame its pages. Path helpers split names and resolve them,
 * with the program folder as the fallback; readers fetch pages, images and style sheets through
 * the archive layer. Two independent passes deal with oversized markup: HtmlBoundsProblem scans a
 * page and returns a message when it is too large, too deep or too rich in table cells, while
 * ClampHtmlLengths returns the page with huge numbers reduced and the deepest table tags removed.
 * Link and page kinds are told by name, image types by leading bytes.
 */
#include "HtmlHooks.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "PathUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The later of the two kinds of separator, or -1 when there is neither. Callers add 1, which turns
// "none" into position 0.
int LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// A file that cannot be opened and an empty one look the same to callers: both give no bytes.
QByteArray ReadWhole(const QString& fileName)
{
    std::unique_ptr<TPack> pack = OpenPack(fileName);
    return pack ? pack->bytes() : QByteArray();
}

QImage Decode(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // A named format is read by its own handler: probing would load every image plugin, which
    // costs the program's start more than the picture does.
    if (format)
        reader.setAutoDetectImageFormat(false);
    // A broken header must not make the reader allocate without bound.
    reader.setAllocationLimit(64);
    return reader.read();
}

} // namespace

// Splits at the first "#": "a.htm#b#c" gives "a.htm" and "b#c", and "#top" gives an empty file
// name.
THtmlName SplitAnchor(const QString& name)
{
    const int hash = name.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {name, {}};
    return {name.left(hash), name.mid(hash + 1)};
}

QString HtmlNotFoundText(const QString& fileName)
{
    return QStringLiteral("Не найден файл (HtmlView): ") + fileName;
}

// The separator is kept, so a file name can be appended directly; a bare file name gives an empty
// folder.
QString FolderOf(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

QString FileNameOf(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString ExtensionOf(const QString& path)
{
    // The folder is cut off first, so that the dot in "v1.2/readme" is not taken for an extension.
    const QString name = FileNameOf(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : LowerText(name.mid(dot));
}

QString ResolveCurrentFile(const QString& fileName, const QString& previousFile)
{
    const QString besidePrevious = ResolvePath(fileName, FolderOf(previousFile));
    if (ArchiveFileExists(besidePrevious))
        return besidePrevious;
    // Returned without checking that it exists, so a file found in neither place comes back as a
    // path resolved against the program folder.
    return ResolvePath(fileName, ProgramFolder());
}

THtmlPageKind PageKindOf(const QString& fileName)
{
    static const QStringList images = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                       QStringLiteral(".gif"), QStringLiteral(".bmp"),
                                       QStringLiteral(".png")};
    const QString ext = ExtensionOf(fileName);
    if (images.contains(ext))
        return THtmlPageKind::Image;
    if (ext == QLatin1String(".txt"))
        return THtmlPageKind::PlainText;
    return THtmlPageKind::Html;
}

QString ReadPageText(const QString& fileName, THtmlPageKind kind)
{
    // An image is wrapped in a one-tag page; its bytes are not read here.
    if (kind == THtmlPageKind::Image)
        return QStringLiteral("<img src=\"") + fileName + QStringLiteral("\">");
    return DecodeText(ReadWhole(fileName));
}

THtmlImageType ImageTypeOf(const QByteArray& bytes)
{
    // The length check also covers the look at index 4 below, the character that differs between
    // "GIF87a" and "GIF89a".
    if (bytes.size() < 10)
        return THtmlImageType::None;
    if (bytes.startsWith("GIF8"))
        return bytes[4] == '9' ? THtmlImageType::Gif89 : THtmlImageType::Gif87;
    if (bytes.startsWith("BM"))
        return THtmlImageType::Bmp;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return THtmlImageType::Png;
    if (bytes.startsWith("\xff\xd8"))
        return THtmlImageType::Jpeg;
    return THtmlImageType::None;
}

THtmlImageType HtmlImageType(const QString& fileName)
{
    if (!ArchiveFileExists(fileName))
        return THtmlImageType::None;
    return ImageTypeOf(ReadWhole(fileName));
}

QImage LoadHtmlImage(const QString& fileName)
{
    if (!ArchiveFileExists(fileName))
        return {};
    const QByteArray bytes = ReadWhole(fileName);
    switch (ImageTypeOf(bytes)) {
    case THtmlImageType::Gif87:
    case THtmlImageType::Gif89:
        return Decode(bytes, "gif");
    case THtmlImageType::Png:
        return Decode(bytes, "png");
    case THtmlImageType::Bmp:
        return Decode(bytes, "bmp");
    case THtmlImageType::Jpeg:
        return Decode(bytes, "jpeg");
    default:
        // With no known signature, including data shorter than 10 bytes, the reader is left to
        // detect the format itself. Bytes it cannot read give a null image.
        return Decode(bytes, nullptr);
    }
}

QString LoadStyleSheet(const QString& expandedName)
{
    QString name = expandedName;
    // A sheet missing at its own path is looked for by bare file name in the program folder.
    if (!ArchiveFileExists(name))
        name = ProgramFolder() + FileNameOf(name);
    const QByteArray bytes = ReadWhole(name);
    if (bytes.isEmpty())
        return {};
    QString text = DecodeText(bytes);
    // CR LF stands first in the alternation; otherwise its two characters would be replaced
    // separately and one break would become two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    text.replace(lineBreak, QStringLiteral("\r\n"));
    return text;
}

QStringList StyleSheetLinks(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<link\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    QStringList hrefs;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString attributes = it.next().captured(1);
        QString rel;
        QString href;
        for (auto a = attribute.globalMatch(attributes); a.hasNext();) {
            const QRegularExpressionMatch m = a.next();
            // At most one of the three groups takes part in a match (double-quoted, single-quoted
            // or bare), so joining them yields the value.
            const QString value = m.captured(2) + m.captured(3) + m.captured(4);
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("rel"))
                rel = value.trimmed();
            else if (name == QLatin1String("href"))
                href = value.trimmed();
        }
        // rel must be exactly this word, in any case: "alternate stylesheet" is passed over. The
        // order of the attributes does not matter because both are collected first.
        if (!href.isEmpty() && rel.compare(QLatin1String("stylesheet"), Qt::CaseInsensitive) == 0)
            hrefs << href;
    }
    return hrefs;
}

namespace {

// Most pages hold no number of six digits or more and none with an exponent: nothing to do.
bool MayHoldHugeNumber(QStringView text)
{
    // Counts digits in a row, so "12.3456789" qualifies by its seven decimals and "1e9" by its
    // exponent. A false alarm costs only the full pass.
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            if (++digits >= 6)
                return true;
        } else {
            if (digits > 0 && (c == u'e' || c == u'E') && i + 1 < text.size() &&
                (text[i + 1].isDigit() || text[i + 1] == u'+' || text[i + 1] == u'-'))
                return true;
            digits = 0;
        }
    }
    return false;
}

QString ClampedNumber(QStringView number)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number within the bound is returned exactly as written, so "+5" or "1.50" is not
    // reformatted and callers can detect a change by comparing strings.
    if (!ok || std::abs(value) <= MaxHtmlLength)
        return number.toString();
    return QString::number(value < 0 ? -MaxHtmlLength : MaxHtmlLength);
}

// Replaces each match's first group by its clamped number.
QString ReplaceNumbers(const QString& text, const QRegularExpression& pattern)
{
    QString out;
    qsizetype done = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString clamped = ClampedNumber(m.capturedView(1));
        // A match left alone is not copied here; it goes out with the gap before the next
        // replacement or with the tail.
        if (clamped == m.capturedView(1))
            continue;
        out += QStringView(text).mid(done, m.capturedStart(1) - done);
        out += clamped;
        done = m.capturedEnd(1);
    }
    // Each group holds at least one digit, so its end is above 0, and 0 can only mean that nothing
    // was replaced.
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

} // namespace

QString ClampCssLengths(const QString& css)
{
    if (!MayHoldHugeNumber(css))
        return css;
    // A number standing alone, with or without a unit: not part of a name, a colour or a file.
    static const QRegularExpression length(
        QStringLiteral("(?<![\\w.#-])([+-]?\\d+(?:\\.\\d*)?(?:[eE][+-]?\\d+)?)"
                       "(?=(?:px|pt|pc|em|ex|mm|cm|in|%)?(?![\\w.]))"),
        QRegularExpression::CaseInsensitiveOption);
    return ReplaceNumbers(css, length);
}

namespace {

// Reads a page's tags as the toolkit's HTML parser does, so that the values seen here are
// the values it will use: a quoted value runs to its closing quote (past ">" too), an unquoted
// one stops at a blank, "<", ">", "=" or "/>", and character references are decoded.
class TagReader
{
public:
    explicit TagReader(const QString& html) : m_text(html) {}

    // One pass from left to right; m_pos only moves forward, and changes go through replace in
    // that same order. Text outside tags is stepped over one character at a time.
    QString Clamped()
    {
        static const QRegularExpression styleEnd(QStringLiteral("</style"),
                                                 QRegularExpression::CaseInsensitiveOption);
        while (m_pos < m_text.size()) {
            const qsizetype tagStart = m_pos;
            if (m_text[m_pos++] != u'<')
                continue;
            skipBlanks();
            if (at(u'!')) {
                const bool comment = QStringView(m_text).mid(m_pos, 3) == u"!--";
                const qsizetype end = comment ? m_text.indexOf(QLatin1String("-->"), m_pos) : -1;
                // A comment without its end is skipped only to the next ">", and reading goes on
                // from there.
                m_pos = end >= 0 ? end + 3 : skipPastTagEnd(m_pos);
                continue;
            }
            if (at(u'/')) {
                ++m_pos;
                skipBlanks();
                const bool table = readWord().text.toLower() == u"table";
                m_pos = skipPastTagEnd(m_pos);
                // Once a table is dropped, all tables opened inside it are dropped too, so the
                // dropped ones are the innermost and their closing tags come first. Only the table
                // tags go; the rows and text between them stay.
                if (table && m_droppedTables > 0) {
                    --m_droppedTables;
                    replace(tagStart, m_pos, QString());
                } else if (table && m_tableDepth > 0) {
                    --m_tableDepth;
                }
                continue;
            }
            const QString name = readWord().text.toLower();
            if (name == u"table" && (m_droppedTables > 0 || m_tableDepth >= MaxHtmlTableDepth)) {
                // Each level of tables in tables multiplies the layout's work.
                ++m_droppedTables;
                m_pos = skipPastTagEnd(m_pos);
                replace(tagStart, m_pos, QString());
                continue;
            }
            if (name == u"table")
                ++m_tableDepth;
            if (m_pos < m_text.size() && m_text[m_pos].isSpace())
                readAttributes();
            m_pos = skipPastTagEnd(m_pos);
            // The sheet runs to "</style", or to the end of the page without one. It is handled as
            // a block, so a "<" inside it is not read as a tag.
            if (name == u"style") {
                const QRegularExpressionMatch end = styleEnd.match(m_text, m_pos);
                const qsizetype stop = end.hasMatch() ? end.capturedStart() : m_text.size();
                const QString sheet = m_text.mid(m_pos, stop - m_pos);
                const QString clamped = ClampCssLengths(sheet);
                if (clamped != sheet)
                    replace(m_pos, stop, clamped);
                m_pos = stop;
            }
        }
        // A replacement ends after some "<" and so above 0; here 0 means that the page is returned
        // unchanged.
        if (m_copied == 0)
            return m_text;
        m_out += QStringView(m_text).mid(m_copied);
        return m_out;
    }

private:
    // text is decoded, while start and end delimit the source, quotes included. Their lengths can
    // differ, so replacements have to use the positions.
    struct Word
    {
        QString text;
        qsizetype start = 0;
        qsizetype end = 0;
    };

    bool at(QChar c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    qsizetype skipPastTagEnd(qsizetype from) const
    {
        const qsizetype end = m_text.indexOf(QLatin1Char('>'), from);
        return end < 0 ? m_text.size() : end + 1;
    }

    // "&#57;" and "&#x39;" become "9"; other references stay as they are.
    QString readReference()
    {
        const qsizetype start = m_pos; // at "&"
        qsizetype i = start + 1;
        if (i < m_text.size() && m_text[i] == u'#') {
            ++i;
            const bool hex = i < m_text.size() && (m_text[i] == u'x' || m_text[i] == u'X');
            if (hex)
                ++i;
            const qsizetype digits = i;
            // The hex branch takes any letter, so "&#x39px" collects "39px", fails to convert and
            // leaves a plain "&". In decimal "&#57px" stops at the "p" and gives "9" followed by
            // "px".
            while (i < m_text.size() && i - digits < 8 &&
                   (hex ? m_text[i].isLetterOrNumber() : m_text[i].isDigit()))
                ++i;
            bool ok = false;
            const uint code =
                QStringView(m_text).mid(digits, i - digits).toUInt(&ok, hex ? 16 : 10);
            // Larger codes do not fit in one QChar and are left undecoded.
            if (ok && code > 0 && code < 0x10000) {
                if (i < m_text.size() && m_text[i] == u';')
                    ++i;
                m_pos = i;
                return QString(QChar(char16_t(code)));
            }
        }
        // Only the "&" is consumed and the rest is read as ordinary characters, so each call moves
        // forward.
        m_pos = start + 1;
        return QStringLiteral("&");
    }

    // One character of a word, a character reference as what it stands for.
    void readChar(QString& text)
    {
        if (m_text[m_pos] == u'&') {
            text += readReference();
        } else {
            text += m_text[m_pos];
            ++m_pos;
        }
    }

    // Starting on a stop character, this returns an empty word without moving, and callers must
    // not loop on it. A quoted word without its closing quote runs to the end of the page.
    Word readWord()
    {
        Word word;
        word.start = m_pos;
        const QChar quote = m_pos < m_text.size() ? m_text[m_pos] : QChar();
        if (quote == u'"' || quote == u'\'') {
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text[m_pos];
                if (c == quote) {
                    ++m_pos;
                    break;
                }
                readChar(word.text);
            }
        } else {
            while (m_pos < m_text.size()) {
                const QChar c = m_text[m_pos];
                // A slash ends the word only right before ">", so an unquoted "img/a.gif" stays
                // whole.
                if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
                    (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'>'))
                    break;
                readChar(word.text);
            }
        }
        word.end = m_pos;
        return word;
    }

    void readAttributes()
    {
        static const QRegularExpression sizeName(
            QStringLiteral("^(width|height|cellspacing|cellpadding|border|hspace|vspace|"
                           "colspan|rowspan|size)$"));
        static const QRegularExpression number(
            QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d*)?(?:[eE][+-]?\\d+)?)"));
        while (m_pos < m_text.size()) {
            skipBlanks();
            if (at(u'>') || at(u'/'))
                return;
            const QString key = readWord().text.toLower();
            // No progress is certain after an empty key, so reading attributes stops; the caller
            // then skips to the end of the tag.
            if (key.isEmpty())
                return;
            skipBlanks();
            // An attribute without a value, such as "nowrap"; the word already reached is the next
            // key.
            if (!at(u'='))
                continue;
            ++m_pos;
            skipBlanks();
            const Word value = readWord();
            QString clamped;
            if (key == u"style") {
                clamped = ClampCssLengths(value.text);
            } else if (sizeName.match(key).hasMatch()) {
                const QRegularExpressionMatch n = number.match(value.text);
                if (!n.hasMatch())
                    continue;
                // Only the leading number is changed; what follows it, such as "%", is kept.
                clamped = value.text.left(n.capturedStart(1)) + ClampedNumber(n.capturedView(1)) +
                          value.text.mid(n.capturedEnd(1));
            }
            // Compared in decoded form, so an acceptable value written with character references
            // keeps its source spelling. A changed one is escaped and put in double quotes,
            // because decoding may have brought out quotes or ">".
            if (!clamped.isEmpty() && clamped != value.text)
                replace(value.start, value.end,
                        QLatin1Char('"') + clamped.toHtmlEscaped() + QLatin1Char('"'));
        }
    }

    // Copies the untouched source since the last change, then the new text; an empty text deletes
    // the range. Ranges must come in rising order without overlap.
    void replace(qsizetype start, qsizetype end, const QString& text)
    {
        m_out += QStringView(m_text).mid(m_copied, start - m_copied);
        m_out += text;
        m_copied = end;
    }

    // A reference, so the page must outlive the reader.
    const QString& m_text;
    QString m_out;
    qsizetype m_pos = 0;
    // Source before this position has already been copied to m_out, replaced or deleted.
    qsizetype m_copied = 0;
    int m_tableDepth = 0;
    int m_droppedTables = 0;
};

} // namespace

namespace {

// Whether tag is one of the names, written " a b c ".
bool IsOneOf(QStringView tag, const char* names)
{
    const QLatin1String list(names);
    // at stands on the blank before a name. In " td th " it goes 0, 3, 6, comparing "td" and then
    // "th"; the blanks at both ends of the list are needed for this.
    for (qsizetype at = 0; at + 1 < list.size();) {
        const qsizetype end = list.indexOf(QLatin1Char(' '), at + 1);
        if (end < 0)
            break;
        if (tag.compare(list.mid(at + 1, end - at - 1), Qt::CaseInsensitive) == 0)
            return true;
        at = end;
    }
    return false;
}

bool IsVoidElement(QStringView tag)
{
    return IsOneOf(tag, " area base br col embed hr img input link meta param source track wbr "
                        "basefont ");
}

// Elements that end an open one of their kind (a new "li" the "li" before, a "tr" the row
// before with its cells) unless an element that holds them stands between.
struct TSiblings
{
    const char* tags;
    const char* holders;
};
// Tags in one row end each other, so a "th" also closes an open "td".
const TSiblings Siblings[] = {
    {" li ", " ul ol menu dir "}, {" tr ", " table tbody thead tfoot "},
    {" td th ", " tr table "},    {" dt dd ", " dl "},
    {" option ", " select "},     {" p ", " div table td th li blockquote body "},
};

// Where tag goes among the open elements: the place of the one it ends, or -1 when it goes
// inside the innermost.
qsizetype SiblingOf(const QList<QStringView>& open, QStringView tag)
{
    for (const TSiblings& rule : Siblings) {
        if (!IsOneOf(tag, rule.tags))
            continue;
        // Searched from the innermost outwards. With table, tr, td open, a new "tr" gives 1 and
        // the old row is cut off with its cell; with another table open inside that cell, the
        // inner table is met first and the result is -1.
        for (qsizetype k = open.size() - 1; k >= 0; --k) {
            if (IsOneOf(open.at(k), rule.tags))
                return k;
            if (IsOneOf(open.at(k), rule.holders))
                return -1;
        }
        return -1;
    }
    return -1;
}

} // namespace

QString HtmlBoundsProblem(const QString& html, const QString& name)
{
    const QString shown = name.isEmpty() ? QStringLiteral("Страница") : name;
    // Tested first, so the scan below runs only on pages of bounded length.
    if (html.size() > MaxHtmlChars)
        return QStringLiteral("%1: страница слишком большая (%2 КБ, можно до %3 КБ), она не "
                              "показана.")
            .arg(shown)
            .arg(html.size() / 1024)
            .arg(MaxHtmlChars / 1024);
    // The elements open at each point, as a parser of the page would keep them: a closing tag
    // ends the innermost element of its name and those inside it.
    QList<QStringView> open;
    qint64 cells = 0;
    const QStringView text(html);
    const qsizetype n = text.size();
    for (qsizetype i = text.indexOf(u'<'); i >= 0 && i + 1 < n; i = text.indexOf(u'<', i + 1)) {
        const QChar next = text.at(i + 1);
        if (next == u'!') {
            if (text.mid(i, 4) == u"<!--") {
                const qsizetype end = text.indexOf(QLatin1String("-->"), i + 4);
                if (end < 0)
                    break;
                i = end;
            }
            continue;
        }
        const bool closing = next == u'/';
        qsizetype start = i + (closing ? 2 : 1);
        qsizetype end = start;
        while (end < n && (text.at(end).isLetterOrNumber()))
            ++end;
        if (end == start)
            continue; // a "<" in the text
        const QStringView tag = text.mid(start, end - start);
        if (closing) {
            // A closing tag that matches no open element changes nothing.
            for (qsizetype k = open.size() - 1; k >= 0; --k) {
                if (open.at(k).compare(tag, Qt::CaseInsensitive) == 0) {
                    open.resize(k);
                    break;
                }
            }
            continue;
        }
        // Void elements have no closing tag; kept open, they would add to the depth for the rest
        // of the page.
        if (IsVoidElement(tag))
            continue;
        const qsizetype close = text.indexOf(u'>', end);
        if (close > 0 && text.at(close - 1) == u'/')
            continue; // written as closed: <div/>
        // Each table a row or cell stands in doubles what it costs the layout.
        if (IsOneOf(tag, " td th tr ")) {
            const auto tables = std::count_if(open.cbegin(), open.cend(), [](QStringView t) {
                return t.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
            });
            // A cell in one table counts 1, in two nested tables 2, in three 4. The clamp gives 1
            // outside any table and keeps the shift at 30 or less.
            cells += qint64(1) << std::clamp<qsizetype>(tables - 1, 0, 30);
        }
        if (cells > MaxHtmlCells)
            return QStringLiteral("%1: в странице больше %2 строк и клеток таблиц, она не "
                                  "показана.")
                .arg(shown)
                .arg(MaxHtmlCells);
        // Done before the depth test, so a long list of "li" without closing tags stays at one
        // level instead of nesting ever deeper.
        const qsizetype sibling = SiblingOf(open, tag);
        if (sibling >= 0)
            open.resize(sibling);
        open.append(tag);
        if (open.size() > MaxHtmlDepth)
            return QStringLiteral("%1: в странице больше %2 вложенных друг в друга элементов, "
                                  "она не показана.")
                .arg(shown)
                .arg(MaxHtmlDepth);
    }
    return {};
}

QString ClampHtmlLengths(const QString& html)
{
    // Cheap tests for pages that need no rewriting. "&#" matters because references can spell out
    // digits that the number test does not see; the table count ignores nesting, so exceeding it
    // only leads to the closer pass.
    if (!MayHoldHugeNumber(html) && !html.contains(QLatin1String("&#")) &&
        html.count(QLatin1String("<table"), Qt::CaseInsensitive) <= MaxHtmlTableDepth)
        return html;
    return TagReader(html).Clamped();
}

bool HasUrlScheme(const QString& link)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // "C:..." is a drive letter, not a scheme: the pattern needs two letters at least.
    return scheme.match(link).hasMatch();
}

THtmlLinkKind LinkKindOf(const QString& link)
{
    if (link.startsWith(QLatin1Char('$')))
        return THtmlLinkKind::Command;
    // Tested before the extension, so "file:page.htm" is Other and not Page.
    if (HasUrlScheme(link))
        return THtmlLinkKind::Other;
    const QString ext = ExtensionOf(SplitAnchor(link).file);
    if (ext == QLatin1String(".swf"))
        return THtmlLinkKind::Flash;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".gif") ||
        ext == QLatin1String(".bmp") || ext == QLatin1String(".png"))
        return THtmlLinkKind::Picture;
    if (ext == QLatin1String(".htm") || ext == QLatin1String(".html"))
        return THtmlLinkKind::Page;
    // Comes after the extensions: "a.htm#top" is already a Page, while "#top" has an empty file
    // part, matches no extension and arrives here.
    if (link.startsWith(QLatin1Char('#')))
        return THtmlLinkKind::Anchor;
    return THtmlLinkKind::Other;
}

// Gives three pieces: the opening markup, the content and the closing markup. content goes in as
// HTML; only align is escaped, since it lands inside an attribute.
QStringList CenteredLines(const QString& content, const QString& align)
{
    const QString word = align.isEmpty() ? QStringLiteral("center") : align.toHtmlEscaped();
    return {QStringLiteral("<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div "
                           "align=\"") +
                word + QStringLiteral("\">"),
            content, QStringLiteral("</div></td></tr></table>")};
}
