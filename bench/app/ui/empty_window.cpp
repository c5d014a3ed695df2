// The anchor of the start-up benchmark: an empty Qt Widgets window of the main menu's size. It
// ends once the window is on screen, saying so as trainer --bench-startup does.
#include "uExposed.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(870, 640);
    EndWhenExposed(window);
    window.show();
    return app.exec();
}
