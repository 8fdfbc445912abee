#pragma once

#include <QColor>

class QLabel;

// Gives Label a text colour of its own that a window's style sheet does not
// replace: the colour sits in a palette role that style sheets leave alone.
void SetOwnTextColor(QLabel *Label, const QColor &Color);
