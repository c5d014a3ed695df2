#include "HtmlHooks.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "PathUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <cmath>

namespace {

int LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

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
    const QString name = FileNameOf(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : LowerText(name.mid(dot));
}

QString ResolveCurrentFile(const QString& fileName, const QString& previousFile)
{
    const QString besidePrevious = ResolvePath(fileName, FolderOf(previousFile));
    if (ArchiveFileExists(besidePrevious))
        return besidePrevious;
    return ResolvePath(fileName, ProgramFolder());
}

THtmlPageKind PageKindOf(const QString& fileName)
{
    static const QStringList images = {".jpg", ".jpeg", ".gif", ".bmp", ".png"};
    const QString ext = ExtensionOf(fileName);
    if (images.contains(ext))
        return THtmlPageKind::Image;
    if (ext == QLatin1String(".txt"))
        return THtmlPageKind::PlainText;
    return THtmlPageKind::Html;
}

QString ReadPageText(const QString& fileName, THtmlPageKind kind)
{
    if (kind == THtmlPageKind::Image)
        return QStringLiteral("<img src=\"") + fileName + QStringLiteral("\">");
    return DecodeText(ReadWhole(fileName));
}

THtmlImageType ImageTypeOf(const QByteArray& bytes)
{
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
        return Decode(bytes, nullptr);
    }
}

QString LoadStyleSheet(const QString& expandedName)
{
    QString name = expandedName;
    if (!ArchiveFileExists(name))
        name = ProgramFolder() + FileNameOf(name);
    const QByteArray bytes = ReadWhole(name);
    if (bytes.isEmpty())
        return {};
    QString text = DecodeText(bytes);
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
            const QString value = m.captured(2) + m.captured(3) + m.captured(4);
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("rel"))
                rel = value.trimmed();
            else if (name == QLatin1String("href"))
                href = value.trimmed();
        }
        if (!href.isEmpty() && rel.compare(QLatin1String("stylesheet"), Qt::CaseInsensitive) == 0)
            hrefs << href;
    }
    return hrefs;
}

namespace {

// Most pages hold no number of six digits or more and none with an exponent: nothing to do.
bool MayHoldHugeNumber(QStringView text)
{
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
        if (clamped == m.capturedView(1))
            continue;
        out += QStringView(text).mid(done, m.capturedStart(1) - done);
        out += clamped;
        done = m.capturedEnd(1);
    }
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

// The size attributes and the style attribute of one tag. The toolkit reads the number at the
// front of a size and ignores what follows; quotes may be left open.
QString ClampTag(const QString& tag)
{
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z][\\w-]*)\\s*=\\s*(\"[^\"]*\"?|'[^']*'?|[^\\s<>\"']+)"));
    static const QRegularExpression sizeName(
        QStringLiteral("^(width|height|cellspacing|cellpadding|border|hspace|vspace|colspan|"
                       "rowspan|size)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d*)?(?:[eE][+-]?\\d+)?)"));
    QString out;
    qsizetype done = 0;
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool isStyle = m.capturedView(1).compare(u"style", Qt::CaseInsensitive) == 0;
        if (!isStyle && !sizeName.match(m.capturedView(1)).hasMatch())
            continue;
        QStringView value = m.capturedView(2);
        qsizetype start = m.capturedStart(2);
        if (value.startsWith(u'"') || value.startsWith(u'\'')) {
            const QChar quote = value.front();
            value = value.mid(1);
            ++start;
            if (value.endsWith(quote))
                value.chop(1);
        }
        qsizetype from = 0;
        qsizetype length = value.size();
        QString clamped;
        if (isStyle) {
            clamped = ClampCssLengths(value.toString());
        } else {
            const QRegularExpressionMatch n = number.match(value);
            if (!n.hasMatch())
                continue;
            from = n.capturedStart(1);
            length = n.capturedLength(1);
            clamped = ClampedNumber(n.capturedView(1));
        }
        if (clamped == value.mid(from, length))
            continue;
        out += QStringView(tag).mid(done, start + from - done);
        out += clamped;
        done = start + from + length;
    }
    if (done == 0)
        return tag;
    out += QStringView(tag).mid(done);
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

QString ClampHtmlLengths(const QString& html)
{
    if (!MayHoldHugeNumber(html))
        return html;
    // Only inside tags and style elements: the page's own text keeps its numbers.
    static const QRegularExpression styleEnd(QStringLiteral("</style\\s*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), i);
        if (open < 0)
            break;
        out += QStringView(html).mid(i, open - i);
        if (QStringView(html).mid(open, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QLatin1String("-->"), open + 4);
            const qsizetype stop = end < 0 ? html.size() : end + 3;
            out += QStringView(html).mid(open, stop - open);
            i = stop;
            continue;
        }
        // A tag ends at its ">", or where the next one begins.
        qsizetype stop = open + 1;
        while (stop < html.size() && html[stop] != u'>' && html[stop] != u'<')
            ++stop;
        if (stop < html.size() && html[stop] == u'>')
            ++stop;
        const QString tag = html.mid(open, stop - open);
        out += ClampTag(tag);
        i = stop;
        if (tag.startsWith(QLatin1String("<style"), Qt::CaseInsensitive)) {
            const QRegularExpressionMatch end = styleEnd.match(html, i);
            const qsizetype sheetEnd = end.hasMatch() ? end.capturedStart() : html.size();
            out += ClampCssLengths(html.mid(i, sheetEnd - i));
            i = sheetEnd;
        }
    }
    if (i < html.size())
        out += QStringView(html).mid(i);
    return out;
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
    if (link.startsWith(QLatin1Char('#')))
        return THtmlLinkKind::Anchor;
    return THtmlLinkKind::Other;
}

QStringList CenteredLines(const QString& content, const QString& align)
{
    const QString word = align.isEmpty() ? QStringLiteral("center") : align;
    return {QStringLiteral("<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div "
                           "align=\"") +
                word + QStringLiteral("\">"),
            content, QStringLiteral("</div></td></tr></table>")};
}
