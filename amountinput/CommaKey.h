#pragma once

class QLineEdit;

// In an amount field a typed comma (the decimal key of the Russian layout and
// of a keypad set to it) enters the point, as long as the field has no point
// outside the text the key replaces; otherwise the comma goes in as typed and
// the amount filter deals with it. Pasted text is not touched.
void MakeCommaEnterPoint(QLineEdit *edit);
