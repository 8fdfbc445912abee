#pragma once

#include <functional>

class QLineEdit;

// An amount field of the filings window by the screens' rules: the text is
// kept to the amount it is written as, in digits with at most one point
// (FilterAmount, what the screens' filter keeps), and the comma key enters the
// point. `edited` runs once per
// change, with the kept text in the field.
void MakeAmountField(QLineEdit *edit, std::function<void()> edited);
