#include "TskDiagram.h"

#include "Convert.h"
#include "Cp1251.h"
#include "DatPack.h"
#include "Platform.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

// Delphi colour values: the low byte is red.
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

// "Verdana" is not on the systems the program runs on; the program's own family stands in.
TChartFont defaultFont()
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    return {font, Qt::white};
}

// Structure files may give any integer; geometry stays within what a widget can be.
int bounded(qint64 v)
{
    return int(std::clamp<qint64>(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Lines of a text file; a break after the last line starts no further line.
QStringList textLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TPoloska::TPoloska(QWidget* parent)
    : QWidget(parent), m_caption(QStringLiteral("TPoloska")), m_ownCaptionFont(defaultFont()),
      m_ownNumberFont(defaultFont()), m_color(Grey), m_barColor(Red), m_separatorColor(Silver)
{
    resize(150, 20);
}

void TPoloska::UseFonts(const TChartFont* caption, const TChartFont* number)
{
    m_captionFont = caption ? caption : &m_ownCaptionFont;
    m_numberFont = number ? number : &m_ownNumberFont;
    update();
}

QString TPoloska::NumberText() const
{
    return FloatToStr(m_value);
}

void TPoloska::Layout(int width, int height)
{
    const qint64 m = m_margin;
    const qint64 s = m_separatorHeight;
    m_scale = m_max != 0 ? double(width - 2 * m) / m_max : 0;
    // Measured from the control's left edge; clamped so that no value can put it outside.
    double right = m_scale * m_value;
    if (std::isnan(right))
        right = 0;
    right = std::nearbyint(std::clamp(right, 0.0, double(std::max(width, 0))));
    const qint64 bottom = height - m - s;
    m_barRect = QRect(bounded(m), bounded(m), bounded(std::max<qint64>(qint64(right) - m, 0)),
                      bounded(std::max<qint64>(bottom - m, 0)));
    m_textRect =
        QRect(bounded(m + 5), bounded(m), bounded(width - 2 * m - (m + 5)), bounded(bottom - m));
    m_separatorRect = QRect(0, bounded(height - s), width, bounded(s));
}

void TPoloska::Relayout()
{
    Layout(width(), height());
    update();
}

void TPoloska::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout(event->size().width(), event->size().height());
}

void TPoloska::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    if (m_value != 0 && m_barRect.isValid())
        p.fillRect(m_barRect, m_barColor);
    if (m_separatorRect.isValid())
        p.fillRect(m_separatorRect, m_separatorColor);
    // Caption and number are written over the bar, with no background of their own.
    p.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    p.setFont(m_captionFont->Font);
    p.setPen(m_captionFont->Color);
    p.drawText(m_textRect, flags | Qt::AlignLeft, m_caption);
    p.setFont(m_numberFont->Font);
    p.setPen(m_numberFont->Color);
    p.drawText(m_textRect, flags | Qt::AlignRight, NumberText());
}

TskDiagram::TskDiagram(QWidget* parent)
    : QWidget(parent), m_captionFont(defaultFont()), m_numberFont(defaultFont()), m_barBack(Grey),
      m_barColor(Red), m_separatorColor(Silver)
{
    resize(300, 200);
}

TskDiagram::~TskDiagram()
{
    // The bars write with the chart's fonts: they go first.
    Clear();
}

TskDiagram::TLine TskDiagram::ParseLine(const QString& line)
{
    TLine out;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return out;
    out.caption = line.left(equals);
    // Either separator is taken, so files read alike on every system.
    QString number = line.mid(equals + 1).trimmed();
    number.replace(QLatin1Char(','), DecimalSeparator());
    number.replace(QLatin1Char('.'), DecimalSeparator());
    long double value = 0;
    if (!TryStrToFloat(number, value))
        return out;
    if (!std::isfinite(value) || std::fabs(value) > MaxValue) {
        out.rejected = true;
        return out;
    }
    out.value = double(value);
    return out;
}

void TskDiagram::LoadFile(const QString& name)
{
    // A missing file is reported by the reader, as every other file is.
    TPack pack(name);
    load(textLines(DecodeText(pack.bytes())), name);
}

void TskDiagram::Load(const QStringList& lines)
{
    load(lines, QString());
}

void TskDiagram::load(const QStringList& all, const QString& source)
{
    // Hidden while the bars are made; a chart its screen hides stays hidden.
    const bool shown = !isHidden();
    hide();
    Clear();
    m_max = 0;

    const QStringList lines = all.mid(0, MaxLines);
    std::vector<TLine> parsed;
    parsed.reserve(size_t(lines.size()));
    QStringList rejected;
    double m = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        parsed.push_back(ParseLine(lines.at(i)));
        if (parsed.back().rejected)
            rejected << QString::number(i + 1);
        m = std::max(m, parsed.back().value);
    }
    SetMax(m);
    for (const TLine& line : parsed)
        AddBar(line.caption, line.value);
    FitHeight();
    if (QWidget* owner = parentWidget())
        owner->repaint();
    if (shown)
        show();

    if (all.size() <= MaxLines && rejected.isEmpty())
        return;
    QString text = QStringLiteral("Диаграмма");
    if (!objectName().isEmpty())
        text += QStringLiteral(" «%1»").arg(objectName());
    if (!source.isEmpty())
        text += QStringLiteral(", файл ") + source;
    text += QLatin1Char(':');
    if (all.size() > MaxLines)
        text += QStringLiteral("\r\nстрок больше %1, показаны первые %1").arg(MaxLines);
    if (!rejected.isEmpty()) {
        if (rejected.size() > 10) {
            rejected = rejected.mid(0, 10);
            rejected << QStringLiteral("…");
        }
        text += (rejected.size() == 1
                     ? QStringLiteral("\r\nслишком большое число в строке %1, показано 0")
                     : QStringLiteral("\r\nслишком большие числа в строках %1, показано 0"))
                    .arg(rejected.join(QStringLiteral(", ")));
    }
    platform::dialogs().message(text);
}

void TskDiagram::Clear()
{
    while (!m_bars.empty()) {
        delete m_bars.back();
        m_bars.pop_back();
    }
    m_max = 0;
}

void TskDiagram::SetMax(double x)
{
    if (!std::isfinite(x) || x < m_max)
        return;
    m_max = x;
    for (TPoloska* bar : m_bars)
        bar->SetMax(x);
}

TPoloska* TskDiagram::AddBar(const QString& caption, double x)
{
    if (!std::isfinite(x) || std::fabs(x) > MaxValue)
        x = 0;
    SetMax(x);
    auto* bar = new TPoloska(this);
    bar->SetColor(m_barBack);
    bar->SetMax(m_max);
    bar->SetValue(x);
    bar->SetCaption(caption);
    bar->SetBarColor(m_barColor);
    bar->SetSeparatorColor(m_separatorColor);
    bar->SetSeparatorHeight(m_separatorHeight);
    bar->SetMargin(m_margin);
    bar->UseFonts(&m_captionFont, &m_numberFont);
    // As high as the chart counts a line, so that a line height set before the load fits.
    bar->resize(bar->width(), m_lineHeight);
    m_bars.push_back(bar);
    placeBars();
    bar->show();
    bar->Relayout();
    return bar;
}

void TskDiagram::SetLineHeight(int h)
{
    m_lineHeight = std::clamp(h, 0, QWIDGETSIZE_MAX);
    for (TPoloska* bar : m_bars)
        bar->resize(bar->width(), m_lineHeight);
    placeBars();
}

void TskDiagram::FitHeight()
{
    resize(width(), bounded(qint64(m_bars.size()) * m_lineHeight));
}

void TskDiagram::SetCaptionFont(const QFont& font, const QColor& colour)
{
    m_captionFont = {font, colour};
    for (TPoloska* bar : m_bars)
        bar->update();
}

void TskDiagram::SetNumberFont(const QFont& font, const QColor& colour)
{
    m_numberFont = {font, colour};
    for (TPoloska* bar : m_bars)
        bar->update();
}

void TskDiagram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBars();
}

// Stacked from the top in the order added, each as wide as the chart.
void TskDiagram::placeBars()
{
    int y = 0;
    for (TPoloska* bar : m_bars) {
        bar->setGeometry(0, y, width(), bar->height());
        y = bounded(qint64(y) + bar->height());
    }
}
