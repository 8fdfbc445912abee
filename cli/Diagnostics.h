#pragma once
// The console program's lines on standard error, one per fault, each starting
// with the program's name so that a script can tell them from other output;
// a warning that does not stop the program says so after the name.

#include <QString>

#include <string_view>

void PrintError(std::string_view message);
void PrintError(const QString &message);
void PrintWarning(const QString &message);
