#include "controls/LabelColor.h"

#include <QLabel>
#include <QPalette>

void SetOwnTextColor(QLabel *Label, const QColor &Color)
{
    // A style sheet's "color" rewrites WindowText, Text and ButtonText when the
    // widget is polished; the Link role survives, so the label paints with it.
    QPalette palette = Label->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Link, Color);
    Label->setPalette(palette);
    Label->setForegroundRole(QPalette::Link);
}
