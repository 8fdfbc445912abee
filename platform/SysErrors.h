#pragma once
// The run-time library's error kinds. Handlers let them propagate; the default
// error box (ErrorBox.h) turns each into a message for the user.

#include <QByteArray>
#include <QString>
#include <exception>

class ESysError : public std::exception {
public:
    explicit ESysError(QString message)
        : Message(std::move(message)), Utf8(Message.toUtf8()) {}
    const char *what() const noexcept override { return Utf8.constData(); }

    const QString Message;

private:
    const QByteArray Utf8;
};

class EConvertError : public ESysError { using ESysError::ESysError; };
class EFOpenError : public ESysError { using ESysError::ESysError; };
class EFCreateError : public ESysError { using ESysError::ESysError; };
class EWriteError : public ESysError { using ESysError::ESysError; };

// The platform's texts, with the placeholders filled in.
EConvertError InvalidFloatError(const QString &text);
EFOpenError CannotOpenFileError(const QString &path, const QString &reason);
EFCreateError CannotCreateFileError(const QString &path, const QString &reason);
EWriteError StreamWriteError();
