#pragma once
// A file the person names on the command line, read whole; "-" is standard input.

#include <QByteArray>

#include <string>

// False with a Russian message in `error` when the file cannot be read.
bool ReadInputFile(const std::string &name, QByteArray &bytes, std::string &error);
