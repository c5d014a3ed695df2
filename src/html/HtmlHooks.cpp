#include "HtmlHooks.h"

#include "Cp1251.h"
#include "DatPack.h"
#include "PathUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>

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
