#include "TskHtmlGrid.h"

#include "HtmlViewer.h"

TskHtmlGrid::TskHtmlGrid(QWidget* owner) : TSkHtml(owner), m_table(std::make_unique<TGridHtml>())
{
    Viewer->setDefBackground(QColor(0xFF, 0xFF, 0xFF));
}

TskHtmlGrid::~TskHtmlGrid() = default;

void TskHtmlGrid::SetAutoRender(bool on)
{
    m_autoRender = on;
    Render();
}

void TskHtmlGrid::LoadTable(QIODevice& stream)
{
    m_table->LoadFromStream(stream);
    Render();
}

void TskHtmlGrid::Render()
{
    if (!m_autoRender)
        return;
    const QStringList& lines = m_table->BuildHtml();
    if (m_centered) {
        QString text;
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        ShowCentered(text, QStringLiteral("center"));
    } else {
        LoadLines(lines);
    }
}
