#pragma once

#include "GridHtml.h"
#include "TSkHtml.h"

#include <memory>

class QIODevice;

// The "html_grid" object: an HTML panel that shows one table. Its links raise no commands.
class TskHtmlGrid : public TSkHtml
{
    Q_OBJECT

public:
    explicit TskHtmlGrid(QWidget* owner = nullptr);
    ~TskHtmlGrid() override;

    TGridHtml& Table() { return *m_table; }
    const TGridHtml& Table() const { return *m_table; }
    bool AutoRender() const { return m_autoRender; }
    void SetAutoRender(bool on);
    bool Centered() const { return m_centered; }
    void SetCentered(bool centered) { m_centered = centered; }

    void LoadTable(QIODevice& stream);
    // Builds the table and shows it, while AutoRender is on.
    void Render();

private:
    std::unique_ptr<TGridHtml> m_table;
    bool m_autoRender = true;
    bool m_centered = false;
};

SK_OBJECT_TYPE(TskHtmlGrid, "html_grid")
