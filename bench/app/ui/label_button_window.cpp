// The main anchor of the start-up benchmark: a window of the main menu's size with one label and
// one button, so that, like the menu, it loads fonts and lays out text before it is on screen.
// It ends once the window is on screen, saying so as trainer --bench-startup does.
#include "uExposed.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(870, 640);
    QLabel label(QStringLiteral("Тренажёр счёта"), &window);
    label.move(20, 20);
    QPushButton button(QStringLiteral("Начать"), &window);
    button.move(20, 60);
    EndWhenExposed(window);
    window.show();
    return app.exec();
}
