#pragma once

class QWidget;

// Prints "exposed" and ends the event loop as soon as window is first on screen: the line that
// start-up measurements wait for (trainer --bench-startup, and the empty window they compare it
// with). Call it before the window is shown.
void EndWhenExposed(QWidget& window);
