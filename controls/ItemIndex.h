#pragma once

class QComboBox;

// Selects an item by index the way a stored choice is applied: a negative
// index clears the selection, an index past the last item changes nothing.
void SetItemIndex(QComboBox *combo, int index);
