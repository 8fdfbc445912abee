/*
 * With three items, 2 selects the last and 3 changes nothing.
 */
#include "controls/ItemIndex.h"

#include <QComboBox>

void SetItemIndex(QComboBox *combo, int index)
{
    if (index < 0)
        combo->setCurrentIndex(-1);
    else if (index < combo->count())
        combo->setCurrentIndex(index);
}
