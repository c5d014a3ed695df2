// The anchor of the key-to-picture benchmark: a plain Qt window of the menu's size that swaps a
// whole page of captions and buttons on any key, the least a screen change can cost in Qt.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

class TPages : public QStackedWidget
{
public:
    TPages()
    {
        for (int page = 0; page < 2; ++page) {
            auto* widget = new QWidget(this);
            auto* layout = new QVBoxLayout(widget);
            // As many captions and buttons as the menu shows, alternating.
            for (int i = 0; i < 21; ++i) {
                const QString text = QStringLiteral("Страница %1, строка %2").arg(page + 1).arg(i);
                if (i % 2 == 0)
                    layout->addWidget(new QLabel(text, widget));
                else {
                    // The window takes every key, as a screen's hot keys do.
                    auto* button = new QPushButton(text, widget);
                    button->setFocusPolicy(Qt::NoFocus);
                    layout->addWidget(button);
                }
            }
            addWidget(widget);
        }
        setFocusPolicy(Qt::StrongFocus);
        resize(870, 640);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        setCurrentIndex(1 - currentIndex());
        event->accept();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TPages pages;
    pages.show();
    return app.exec();
}
