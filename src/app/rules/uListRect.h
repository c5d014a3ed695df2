#pragma once

#include <QString>
#include <memory>
#include <vector>

// Right and bottom edges lie outside the area, left and top inside.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const TRect&) const = default;
};

// One rectangular area with the owner's number and text for it.
struct TData
{
    TRect Rect;
    int Id = 0;
    int Value = 0;
    QString Text;
    quint8 Flag = 0;
};

// An owning list of areas with hit testing; records keep their address until deleted.
class TListArea
{
public:
    void Add(const TRect& rect, int id, int value, const QString& text, quint8 flag);
    // Throws TError for an index outside 0 .. Count() - 1.
    TData& Get(int index);
    const TData& Get(int index) const;
    int Count() const { return int(m_items.size()); }
    void Delete(int index);
    void Clear() { m_items.clear(); }
    // The lowest index whose area holds the point; -1 when none does.
    int HitTest(int x, int y) const;

private:
    void check(int index) const;

    std::vector<std::unique_ptr<TData>> m_items;
};
