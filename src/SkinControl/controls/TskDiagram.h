#pragma once

#include "skTypeName.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

// A font with the colour its text is written in; the chart's two are shared by all its bars.
struct TChartFont
{
    QFont Font;
    QColor Color;
};

// One bar of a chart: the caption at the left, the number at the right, and a coloured bar
// whose right edge is proportional to the number, all above a strip along the bottom edge.
class TPoloska : public QWidget
{
    Q_OBJECT

public:
    explicit TPoloska(QWidget* parent = nullptr);

    void SetValue(double x) { m_value = x; }
    double Value() const { return m_value; }
    void SetMax(double x) { m_max = x; }
    double Max() const { return m_max; }
    double Scale() const { return m_scale; }

    // Computes the bar, text and separator rectangles for that size.
    void Layout(int width, int height);
    // Layout for the own size, then repaint.
    void Relayout();

    QRect TextRect() const { return m_textRect; }
    QRect BarRect() const { return m_barRect; } // right edge: left() + width()
    QRect SeparatorRect() const { return m_separatorRect; }
    QString NumberText() const; // the number as it is written
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    QColor Color() const { return m_color; } // the background
    void SetColor(const QColor& colour) { m_color = colour; }
    QColor BarColor() const { return m_barColor; }
    void SetBarColor(const QColor& colour) { m_barColor = colour; }
    QColor SeparatorColor() const { return m_separatorColor; }
    void SetSeparatorColor(const QColor& colour) { m_separatorColor = colour; }
    int SeparatorHeight() const { return m_separatorHeight; }
    void SetSeparatorHeight(int h) { m_separatorHeight = h; }
    int Margin() const { return m_margin; }
    void SetMargin(int m) { m_margin = m; }

    // The fonts the bar writes with: its own until it is given others, which must outlive it.
    const TChartFont& CaptionFont() const { return *m_captionFont; }
    const TChartFont& NumberFont() const { return *m_numberFont; }
    void UseFonts(const TChartFont* caption, const TChartFont* number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_scale = 0;
    double m_value = 0;
    QRect m_textRect;
    QRect m_barRect;
    QRect m_separatorRect;
    QString m_caption;
    TChartFont m_ownCaptionFont;
    TChartFont m_ownNumberFont;
    const TChartFont* m_captionFont = &m_ownCaptionFont;
    const TChartFont* m_numberFont = &m_ownNumberFont;
    QColor m_color;
    QColor m_barColor;
    QColor m_separatorColor;
    int m_separatorHeight = 2;
    int m_margin = 2;
    double m_max = 100.0;
};

// A horizontal bar chart: one bar per line "caption=number" of a data file, stacked from the
// top, all scaled to the largest number.
class TskDiagram : public QWidget
{
    Q_OBJECT

public:
    // More lines than this are left out, with a message: each line is a widget.
    static constexpr int MaxLines = 1000;
    // Numbers beyond this (and those that are no finite number) are shown as 0, with a message.
    static constexpr double MaxValue = 1e15;

    explicit TskDiagram(QWidget* parent = nullptr);
    ~TskDiagram() override;

    // Reads the file (archive first, disk second) and loads its lines; a missing file is
    // reported by the reader and leaves an empty chart.
    void LoadFile(const QString& name);
    void Load(const QStringList& lines);
    // Frees every bar; Max becomes 0.
    void Clear();
    // Raises Max, of the chart and its bars, to x; a smaller x is ignored. The bars show it
    // after their next size change.
    void SetMax(double x);
    double Max() const { return m_max; }
    TPoloska* AddBar(const QString& caption, double x);
    // Every bar, and every bar added later, gets height h; the chart keeps its own.
    void SetLineHeight(int h);
    int LineHeight() const { return m_lineHeight; }
    // Height := number of bars × LineHeight.
    void FitHeight();

    const std::vector<TPoloska*>& Bars() const { return m_bars; }

    const TChartFont& CaptionFont() const { return m_captionFont; }
    const TChartFont& NumberFont() const { return m_numberFont; }
    // The fonts of all bars, those loaded already too.
    void SetCaptionFont(const QFont& font, const QColor& colour);
    void SetNumberFont(const QFont& font, const QColor& colour);

    // What every bar added from now on gets.
    void SetBarBack(const QColor& colour) { m_barBack = colour; }
    void SetBarColor(const QColor& colour) { m_barColor = colour; }
    QColor BarColor() const { return m_barColor; }
    void SetSeparatorColor(const QColor& colour) { m_separatorColor = colour; }
    QColor SeparatorColor() const { return m_separatorColor; }
    void SetSeparatorHeight(int h) { m_separatorHeight = h; }
    int SeparatorHeight() const { return m_separatorHeight; }
    void SetMargin(int m) { m_margin = m; }
    int Margin() const { return m_margin; }

    // A line's caption and number. Each line has its own number; one that is missing or cannot
    // be read is 0. "7,5" and "7.5" are both 7.5, whatever the locale.
    struct TLine
    {
        QString caption;
        double value = 0;
        bool rejected = false; // a number, but none a bar can show
    };
    static TLine ParseLine(const QString& line);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const QStringList& lines, const QString& source);
    void placeBars();

    int m_lineHeight = 20;
    double m_max = 0;
    std::vector<TPoloska*> m_bars;
    TChartFont m_captionFont;
    TChartFont m_numberFont;
    QColor m_barBack;
    QColor m_barColor;
    QColor m_separatorColor;
    int m_separatorHeight = 2;
    int m_margin = 2;
};

SK_OBJECT_TYPE(TskDiagram, "diagram")
