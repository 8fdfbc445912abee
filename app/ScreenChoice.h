#pragma once
// The choices a screen of the main window shows, read from its controls by
// their names: for the buttons beside its sum, which see the window only as
// a widget.

#include "wording/DutyExplanation.h"

class QWidget;

// Screen 1 or 2; a control not built yet counts as nothing selected, and so do
// screen 3's, which has none (a consumer's claim, whose duty takes no choice).
TDutyChoice ScreenChoice(QWidget *main, int screen);
