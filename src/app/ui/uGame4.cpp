#include "uGame4.h"

#include "skApplication.h"
#include "uAccessible.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

TGamePole::TGamePole(QWidget* owner)
    : QWidget(owner), ItemFont(QStringLiteral("DejaVu Sans Condensed"))
{
    resize(500, 400);
    Model.setSize(width(), height());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Large enough to read while it falls; the widest example, 49+12, still fits its column
    // of a field 600 pixels wide.
    ItemFont.setPixelSize(28);
    ItemFont.setBold(true);
    Clock = new QTimer(this);
    Clock->setInterval(TGamePoleModel::Interval);
    connect(Clock, &QTimer::timeout, this,
            [this] { TApplication::RunGuarded([this] { Tick(); }); });
    Model.OnNewExample = [this](QString& text, int& value) {
        if (OnNewExample)
            OnNewExample(text, value);
    };
    Model.OnMissed = [this](int count) {
        if (OnMissed)
            OnMissed(count);
    };
    Model.OnSolved = [this](int count) {
        if (OnSolved)
            OnSolved(count);
    };
    Model.OnRepaint = [this] { update(); };
    SetLevel(1);
}

TGamePole::~TGamePole()
{
    Clock->stop();
    Model.OnRepaint = nullptr;
}

void TGamePole::SetLevel(int level)
{
    Model.SetLevel(level);
}

void TGamePole::SetClockEnabled(bool on)
{
    Model.setClockEnabled(on);
    if (on)
        Clock->start();
    else
        Clock->stop();
}

bool TGamePole::ClockEnabled() const
{
    return Clock->isActive();
}

void TGamePole::Reset()
{
    SetClockEnabled(false);
    Model.Reset();
    FieldChanged(this);
    QCoreApplication::processEvents();
}

void TGamePole::Start()
{
    Reset();
    Model.Start();
    resizeBuffer();
    Model.setSize(width(), height());
    SetClockEnabled(true);
}

void TGamePole::SubmitAnswer(const QString& text)
{
    Model.SubmitAnswer(text);
    FieldChanged(this);
}

void TGamePole::Tick()
{
    // Digits and signs stand on the baseline: the text reaches down to the ascent. Measured on
    // the first tick rather than when the field is made, so that the font loads only once the
    // game runs.
    if (!m_textMeasured) {
        Model.setTextHeight(QFontMetrics(ItemFont).ascent());
        m_textMeasured = true;
    }
    Model.Tick();
    FieldChanged(this);
}

void TGamePole::resizeBuffer()
{
    // Drawn at the screen's own resolution, so the examples stay sharp at 192 dpi.
    Buffer = QPixmap(size() * devicePixelRatioF());
    Buffer.setDevicePixelRatio(devicePixelRatioF());
}

void TGamePole::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Model.setSize(width(), height());
}

void TGamePole::paintEvent(QPaintEvent* event)
{
    if (Model.Items.Count() == 0) {
        QWidget::paintEvent(event); // the plain white field
        return;
    }
    if (Buffer.deviceIndependentSize() != QSizeF(size()) ||
        Buffer.devicePixelRatio() != devicePixelRatioF())
        resizeBuffer();
    Buffer.fill(Qt::white);
    {
        QPainter p(&Buffer);
        p.setFont(ItemFont);
        p.setPen(Qt::black);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        const int ascent = QFontMetrics(ItemFont).ascent();
        for (int i = 0; i < Model.Items.Count(); ++i) {
            const TData& item = Model.Items.Get(i);
            p.drawText(item.Rect.Left, item.Rect.Top + ascent, SchoolSigns(item.Text));
        }
        // The frame last: an example about to land does not wipe the bottom border.
        p.setBackgroundMode(Qt::TransparentMode);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    QPainter(this).drawPixmap(0, 0, Buffer);
}
