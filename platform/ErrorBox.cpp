/*
 * Turns the exception in flight into one error box, or hands its text to a sink when one is set.
 * ShowCurrentException picks the message by type and passes it to ShowErrorBox. The handler depth
 * and the nested error are shared state: RunGuarded fills them, and either RethrowNestedError or
 * ShowUnclaimedNestedError takes the error out.
 */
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

// A message can carry a whole pasted amount; the box shows its ends only so it
// stays readable and quick to lay out.
QString elidedForBox(const QString &text)
{
    constexpr qsizetype head = 160, tail = 40;
    // A cut text has 160 + 1 + 40 = 201 characters, so 201 stays whole and 202 is the first length
    // cut.
    if (text.size() <= head + tail + 1)
        return text;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}
} // namespace

namespace ErrorBoxDetail {
int &HandlerDepth()
{
    static int depth = 0;
    return depth;
}
std::exception_ptr &NestedError()
{
    static std::exception_ptr error;
    return error;
}
// A nested error whose outer handler never looked for it still gets its box.
void ShowUnclaimedNestedError()
{
    // The slot is emptied before the rethrow, so the error is taken once.
    if (std::exception_ptr error = std::exchange(NestedError(), nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            ShowCurrentException();
        }
    }
}
} // namespace ErrorBoxDetail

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
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                    elidedForBox(text), QMessageBox::Ok, QApplication::activeWindow());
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
    // Rethrowing sorts the error by type; with none in flight it would end the program.
    // std::bad_alloc derives from std::exception, so its clause must come first.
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

void RethrowNestedError()
{
    if (std::exception_ptr error = std::exchange(ErrorBoxDetail::NestedError(), nullptr))
        std::rethrow_exception(error);
}
