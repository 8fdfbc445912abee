/*
 * Puts each fault or warning on standard error as a single UTF-8 line. The public functions differ
 * only in how the text arrives and in the prefix; PrintLine does the rest.
 */
#include "cli/Diagnostics.h"

#include <cstdio>

namespace {

void PrintLine(std::string_view prefix, QString message)
{
    // A fault is one line, whatever its text held.
    message.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = message.toUtf8();
    // The precision bounds the prefix, a view that need not end in NUL.
    std::fprintf(stderr, "gosposhlina-duty: %.*s%.*s\n", int(prefix.size()), prefix.data(), int(bytes.size()),
                 bytes.constData());
}

} // namespace

void PrintError(std::string_view message)
{
    PrintLine({}, QString::fromUtf8(message.data(), qsizetype(message.size())));
}

void PrintError(const QString &message)
{
    PrintLine({}, message);
}

void PrintWarning(const QString &message)
{
    PrintLine("предупреждение: ", message);
}
