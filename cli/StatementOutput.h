#pragma once
// A statement's duty on standard output as the console program prints it, for
// a plain call and for the duty of a claim's price alike.

#include "fees/Statement.h"
#include "wording/FilingExplanation.h"

#include <QString>

// One line of standard output, in UTF-8.
void PrintOutputLine(const QString &line);

// Warnings on standard error; the roubles, the lines, the total and the
// sentence on standard output. The exit code: 0 computed, 2 a faulty demand,
// 3 a filing not computed here (its fault on standard error). The words
// printed go to *block when it is given.
int PrintStatementDuty(const TStatementRequest &request, TStatementBlock *block = nullptr);
