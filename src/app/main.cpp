#include "DatPack.h"
#include "PathUtils.h"
#include "uPostfix.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Until the screens exist, the trainer proves the build: it opens its archive and evaluates an
// exercise expression, and says what it found.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDir::setCurrent(ProgramFolder());
    const bool opened = OpenArchive(ProgramFolder() + "interface.dat");
    bool divByZero = false;
    int error = 0;
    const long double value = Evaluate("1-(2-3)*4", divByZero, error);
    std::printf("trainer: the build works; interface.dat %s with %d files; 1-(2-3)*4 = %s\n",
                opened ? "opened" : "not found", DatPack().Count,
                qPrintable(QString::number(double(value))));
    std::puts("trainer: the screens are not built yet");
    CloseArchive();
    return opened && error == 0 ? 0 : 1;
}
