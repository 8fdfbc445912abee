#pragma once
// A label that shows a figure. A screen reader reads a label by its accessible
// name, and a fixed caption there would hide the figure («Сумма к уплате» and
// never «11 500»); so the name is the caption with the figure shown now
// («К уплате: 11 500 руб.»), set with the text every time it changes.

#include <QString>

class QLabel;

// `value` as shown; `unit` follows a value with a digit in it. A value with no
// figure (a dash, an empty text) is named «не рассчитано».
void ShowLabelValue(QLabel *label, const QString &caption, const QString &value, const QString &unit = QString());

// A line of words under a caption («Как рассчитано требование: …»): the
// caption alone while the text is empty.
void ShowLabelText(QLabel *label, const QString &caption, const QString &text);

// The name ShowLabelValue gives.
QString LabelValueName(const QString &caption, const QString &value, const QString &unit = QString());
