#pragma once
#include "platform/Extended.h"
#include <QChar>
#include <QString>
QString FormatFloat2(Extended value);
QChar DecimalSeparator();
void SetDecimalSeparator(QChar);
void ReadDecimalSeparatorFromLocale();
