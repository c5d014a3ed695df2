#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <utility>

// The texts of favourites and saved positions as they are kept in the settings.
namespace sk::favorite {

// "caption=target", the caption's own "=" and "\" escaped so that it reads back unchanged.
QString MakeEntry(const QString& caption, const QString& target);
std::pair<QString, QString> Split(const QString& entry); // caption, target
QString Target(const QString& entry);

struct Position
{
    QRect rect;
    bool maximized = false;
};
// "top;left;width;height;maximized"; none when malformed.
std::optional<Position> ParsePosition(const QString& text);

} // namespace sk::favorite
