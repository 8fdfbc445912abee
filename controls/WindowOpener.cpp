/*
 * Shows a window first, since a hidden one cannot take focus.
 */
#include "controls/WindowOpener.h"

void BringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
