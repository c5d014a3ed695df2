/*
 * Keeps rectangles with their data and finds the first one under a point; access and deletion by
 * index pass through one throwing bounds check.
 */
#include "uListRect.h"

#include "Errors.h"

void TListArea::Add(const TRect& rect, int id, int value, const QString& text, quint8 flag)
{
    m_items.push_back(std::make_unique<TData>(TData{rect, id, value, text, flag}));
}

void TListArea::check(int index) const
{
    if (index < 0 || index >= Count())
        throw TError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TData& TListArea::Get(int index)
{
    check(index);
    return *m_items[size_t(index)];
}

const TData& TListArea::Get(int index) const
{
    check(index);
    return *m_items[size_t(index)];
}

void TListArea::Delete(int index)
{
    check(index);
    // Areas after this one move down by one, so indices a caller holds shift.
    m_items.erase(m_items.begin() + index);
}

int TListArea::HitTest(int x, int y) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[size_t(i)]->Rect.contains(x, y))
            return i;
    }
    return -1;
}
