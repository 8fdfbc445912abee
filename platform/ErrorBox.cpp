#include "platform/ErrorBox.h"

#include "platform/SysErrors.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

namespace {
ErrorBoxSink &currentSink()
{
    static ErrorBoxSink sink;
    return sink;
}
} // namespace

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    if (const ErrorBoxSink &sink = currentSink()) {
        sink(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink)
{
    ErrorBoxSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void ShowCurrentException()
{
    try {
        throw;
    } catch (const ESysError &e) {
        ShowErrorBox(e.Message);
    } catch (const std::bad_alloc &) {
        ShowErrorBox(QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}
