#include "TPrnStatusForm.h"

#include "HtmlViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Above the first user message: formatting and printing start once the dialog is shown.
const QEvent::Type StartFormat = QEvent::Type(QEvent::User + 22);
const QEvent::Type StartPrint = QEvent::Type(QEvent::User + 23);

} // namespace

TPrnStatusForm::TPrnStatusForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Статус"));
    setModal(true);
    m_text = new QLabel(QStringLiteral("XXXXXXXX"), this);
    m_text->setAlignment(Qt::AlignCenter);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    fitFont();
}

TPrnStatusForm::~TPrnStatusForm() = default;

void TPrnStatusForm::setMessageFont(const QFont& font)
{
    m_text->setFont(font);
    fitFont();
}

void TPrnStatusForm::fitFont()
{
    // The designed 245x94 box, taller and wider when the text line's font needs it.
    const QFontMetrics metrics(m_text->font());
    const int line = std::max(13, metrics.height() + 2);
    const int width =
        std::max(233, metrics.horizontalAdvance(QStringLiteral("Номер страницы 9999")) + 8);
    const int button = std::max(25, QFontMetrics(m_cancel->font()).height() + 10);
    m_text->setGeometry(8, 24, width, line);
    m_cancel->setGeometry((width + 16 - 75) / 2, 24 + line + 19, 75, button);
    setFixedSize(width + 16, 24 + line + 19 + button + 13);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(), size());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
}

QString TPrnStatusForm::text() const
{
    return m_text->text();
}

bool TPrnStatusForm::Progress(int pageNumber)
{
    if (m_cancelled)
        return true;
    m_text->setText(pageNumber == 0
                        ? QStringLiteral("Форматирование")
                        : QStringLiteral("Номер страницы ") + QString::number(pageNumber));
    m_text->repaint();
    // The only moment "Отмена" can be pressed; the dialog is modal, nothing else gets input.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return m_cancelled;
}

bool TPrnStatusForm::Preview(THtmlViewer& viewer, TMetaFilePrinter& recorder)
{
    return run(StartFormat, [this, &viewer, &recorder] {
        return viewer.formatPages(recorder, [this](int page) { return Progress(page); });
    });
}

bool TPrnStatusForm::Print(THtmlViewer& viewer, QPrinter& printer, int from, int to)
{
    return run(StartPrint, [this, &viewer, &printer, from, to] {
        return viewer.printPages(printer, from, to, [this](int page) { return Progress(page); });
    });
}

bool TPrnStatusForm::Print(THtmlViewer& viewer, QPrinter& printer, const QList<int>& pages)
{
    return run(StartPrint, [this, &viewer, &printer, pages] {
        return viewer.printPages(printer, pages, [this](int page) { return Progress(page); });
    });
}

bool TPrnStatusForm::run(QEvent::Type start, std::function<bool()> work)
{
    m_cancelled = false;
    m_work = std::move(work);
    QCoreApplication::postEvent(this, new QEvent(start));
    const int result = exec();
    m_work = nullptr;
    return result != QDialog::Accepted || m_cancelled;
}

void TPrnStatusForm::customEvent(QEvent* event)
{
    if ((event->type() != StartFormat && event->type() != StartPrint) || !m_work || m_running)
        return QDialog::customEvent(event);
    m_running = true;
    bool finished = false;
    try {
        finished = m_work();
    } catch (...) {
        // A failed page ends the work as "Отмена" does, and is not passed into the event loop.
    }
    m_running = false;
    done(finished && !m_cancelled ? QDialog::Accepted : QDialog::Rejected);
}

void TPrnStatusForm::reject()
{
    // Esc or the window's close while the work runs is "Отмена"; the work closes the dialog.
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}
