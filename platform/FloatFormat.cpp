#include "platform/FloatFormat.h"
#include <QLocale>
#include <cstdio>
static QChar sep = QLatin1Char('.');
QChar DecimalSeparator() { return sep; }
void SetDecimalSeparator(QChar c) { sep = c; }
void ReadDecimalSeparatorFromLocale() { sep = QLocale().decimalPoint().at(0); }
QString FormatFloat2(Extended v) { char b[128]; snprintf(b, sizeof b, "%.2Lf", v); QString s = QString::fromLatin1(b); s.replace('.', sep); return s; }
