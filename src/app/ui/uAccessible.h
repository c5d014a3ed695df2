#pragma once

#include <QString>

class QWidget;
class TGamePole;
class TTableNum;

// What assistive technology is told about the exercises' own controls: the number table is a
// table of 100 cells named with their number and state, the game field a list of the falling
// examples, the numbers of exercise 2 buttons named with their bracket, and the lines where the
// verdicts appear status lines whose changes are announced. Installs the skinned controls'
// factory too, asked after the screens' one.
void InstallAccessibility();

// What a cell of the table is called: "24", "24, найдено", "24, ошибка", "24, пропущено".
QString CellAccessibleName(int number, int state);
// A number tile of exercise 2 by its caption: "( 4" is "4, открывающая скобка".
QString TileAccessibleName(const QString& caption);
// The sign box between two numbers: "Знак между 4 и 3".
void NameSignBox(QWidget* box, const QString& left, const QString& right);

// The table's cursor moved (told as the focus of that cell while the table has the focus) or a
// cell's state changed (its name changed). Nothing is sent while no assistive technology listens.
void TableCursorMoved(TTableNum* table);
void TableCellChanged(TTableNum* table, int number);
// Examples appeared on the field or left it.
void FieldChanged(TGamePole* field);

// High contrast: the child's choice of the menu's «Контраст», remembered; until one is made, the
// desktop's (a GTK theme named "HighContrast…" in GTK_THEME or in GTK's settings.ini).
bool DesktopHighContrast();
bool ChosenContrast();
void UseChosenContrast();
void ChooseContrast(bool on);
