/*
 * Declares a dialog whose accessors hand out its child widgets, so that callers set the range and
 * read the number directly.
 */
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The go-to-page dialog: a page number between 1 and a maximum.
class TGoPageForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGoPageForm(QWidget* owner = nullptr);
    ~TGoPageForm() override;

    // Makes room for a taller font; a smaller one set later doesn't shrink the dialog again.
    void setMessageFont(const QFont& font);
    QLabel* lbIMessage() const { return m_message; }
    // The widget belongs to the dialog, so read the number before the dialog is destroyed.
    QSpinBox* PageNum() const { return m_pageNum; }
    QPushButton* OKBtn() const { return m_ok; }
    QPushButton* CancelBtn() const { return m_cancel; }

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* m_message = nullptr;
    QGroupBox* m_group = nullptr;
    QSpinBox* m_pageNum = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
