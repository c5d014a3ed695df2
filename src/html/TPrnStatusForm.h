#pragma once

#include <QDialog>
#include <QEvent>
#include <QList>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class THtmlViewer;
class TMetaFilePrinter;

// The status dialog shown while pages are formatted or printed. It starts the work once it is
// on screen and closes itself when the work ends; "Отмена" asks the work to stop.
class TPrnStatusForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPrnStatusForm(QWidget* owner = nullptr);
    ~TPrnStatusForm() override;

    // The font of the progress line; the dialog grows with it.
    void setMessageFont(const QFont& font);

    // Each returns true when "Отмена" stopped the work.
    bool Preview(THtmlViewer& viewer, TMetaFilePrinter& recorder);
    bool Print(THtmlViewer& viewer, QPrinter& printer, int from, int to);
    bool Print(THtmlViewer& viewer, QPrinter& printer, const QList<int>& pages);
    // Called for each page; true asks the viewer to stop.
    bool Progress(int pageNumber);

    QString text() const;
    QPushButton* cancelButton() const { return m_cancel; }
    bool running() const { return m_running; }

public Q_SLOTS:
    void reject() override;

protected:
    void customEvent(QEvent* event) override;

private:
    bool run(QEvent::Type start, std::function<bool()> work);
    void fitFont();

    QLabel* m_text = nullptr;
    QPushButton* m_cancel = nullptr;
    std::function<bool()> m_work; // true when it ran to its end
    bool m_cancelled = false;
    bool m_running = false;
};
