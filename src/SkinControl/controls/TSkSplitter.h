#pragma once

#include "PanelGeometry.h"
#include "skTypeName.h"

#include <QWidget>

// A splitter handle: dragging it resizes the aligned sibling before it (the one with the same
// alignment), and the parent is laid out again.
class TSkSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit TSkSplitter(QWidget* parent = nullptr);

    void ShowOrHide();

    // The sibling never gets smaller than this.
    int MinSize = 30;
    int SavedLeft() const { return m_saved.left; }
    int SavedTop() const { return m_saved.top; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool vertical() const; // a bar between left and right neighbours
    int roomBeyond() const;

    sk::geometry::SavedPosition m_saved;
    QWidget* m_target = nullptr;
    QPoint m_pressPos;
    int m_pressSize = 0;
    int m_pressRoom = 0;
};

SK_OBJECT_TYPE(TSkSplitter, "split")
