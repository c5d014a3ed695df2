#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Every read of the HTML viewer goes through the resource archive first and the disk second:
// pages, the type of a picture, GIF and other pictures, style sheets. Names are relative to the
// program folder or absolute; both "\" and "/" separate folders.

struct THtmlName
{
    QString file;   // before the first "#"
    QString anchor; // after it; empty when there is none
};
THtmlName SplitAnchor(const QString& name);

// The message of a page that neither the archive nor the disk has.
QString HtmlNotFoundText(const QString& fileName);
// Folder part of a path with its trailing separator; empty for a bare file name.
QString FolderOf(const QString& path);
// The file name part, without any folder.
QString FileNameOf(const QString& path);
// Lower-case extension with its dot, taken from the last name of the path only.
QString ExtensionOf(const QString& path);

// The viewer's current file after loading fileName: resolved against the previous current
// file's folder, or against the program folder when that gives no file.
QString ResolveCurrentFile(const QString& fileName, const QString& previousFile);

enum class THtmlPageKind
{
    Html,
    PlainText,
    Image
};
THtmlPageKind PageKindOf(const QString& fileName);
// The text handed to the parser for a page load by name (the file is known to exist).
QString ReadPageText(const QString& fileName, THtmlPageKind kind);

enum class THtmlImageType
{
    None,
    Gif87,
    Gif89,
    Bmp,
    Png,
    Jpeg
};
// From the first bytes; fewer than 10 bytes tell nothing.
THtmlImageType ImageTypeOf(const QByteArray& bytes);
THtmlImageType HtmlImageType(const QString& fileName);
// A null image when the picture is missing or cannot be decoded; never a message.
QImage LoadHtmlImage(const QString& fileName);

// The sheet named by a link element, already expanded against the page; when it does not
// exist, the file of the same name in the program folder. Empty when there is nothing to use
// (the archive reader reports the missing file). Line breaks come back as CR LF.
QString LoadStyleSheet(const QString& expandedName);
// The href of every link element whose rel is "stylesheet" (in any letter case), in page
// order. The viewer reads them itself: its parser would take only a few spellings.
QStringList StyleSheetLinks(const QString& html);

// Lengths of a million pixels and more (an image's width, a table's cell spacing, a line
// height) make the toolkit's text layout run for minutes, and so do tables nested twenty deep.
// These give the page and its style sheets back with every such length cut to MaxHtmlLength
// and the tables below MaxHtmlTableDepth levels left out (their rows and cells stay); any other
// text stays as it is.
constexpr int MaxHtmlLength = 100000;
constexpr int MaxHtmlTableDepth = 8;
QString ClampHtmlLengths(const QString& html);
QString ClampCssLengths(const QString& css);

// A page the toolkit's import and layout could take seconds over: longer than MaxHtmlChars,
// with more than MaxHtmlCells table rows and cells (one in a table inside another counting
// twice, in a third table four times ...), or with elements nested deeper than
// MaxHtmlDepth (the elements that end one of their kind, such as a new "p" or "li" after one,
// counted as the import counts them). The message naming name and why; empty for a page within
// the bounds. The largest worksheet, a hundred tables of the numbers to 100, takes about a third
// of each bound and of a second.
constexpr qsizetype MaxHtmlChars = 768 * 1024;
constexpr int MaxHtmlCells = 20000;
constexpr int MaxHtmlDepth = 128;
QString HtmlBoundsProblem(const QString& html, const QString& name);

// What a click on a link asks for, decided by the link text and its file part's extension.
enum class THtmlLinkKind
{
    Command,
    Flash,
    Picture,
    Page,
    Anchor,
    Other
};
THtmlLinkKind LinkKindOf(const QString& link);
// A web address or another scheme ("http://", "mailto:"): never a file of the program.
bool HasUrlScheme(const QString& link);

// The three lines that show content centred in a full-size one-cell table.
QStringList CenteredLines(const QString& content, const QString& align);
