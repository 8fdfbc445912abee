/*
 * Builds the exceptions with their message texts and returns them; throwing is left to the caller.
 */
#include "platform/SysErrors.h"

EConvertError InvalidFloatError(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

EFOpenError CannotOpenFileError(const QString &path, const QString &reason)
{
    // Both arguments are filled in one pass, so a path containing "%2" stays intact.
    return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

EFCreateError CannotCreateFileError(const QString &path, const QString &reason)
{
    return EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

EWriteError StreamWriteError()
{
    return EWriteError(QStringLiteral("Stream write error"));
}
