#pragma once
// The default error handler: every event handler runs inside RunGuarded, so an
// error ends that handler, is shown in one message box, and the window goes on.
// No exception crosses the Qt event loop.

#include <QString>
#include <exception>
#include <functional>

// The message as the box shows it: a full stop is appended when the last
// character sorts after ".".
QString ErrorBoxText(const QString &message);

// Shows the box (OK button only) through the current sink.
void ShowErrorBox(const QString &message);

// Tests replace the modal box with a recorder; returns the previous sink.
// An empty sink restores the real message box.
using ErrorBoxSink = std::function<void(const QString &boxText)>;
ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink);

// Reports the exception in flight; call only from a catch block.
void ShowCurrentException();

namespace ErrorBoxDetail {
int &HandlerDepth();
std::exception_ptr &NestedError();
void ShowUnclaimedNestedError();
} // namespace ErrorBoxDetail

// A handler that runs inside another one (a notification raised by code, such
// as a field rewritten by its own handler) does not show its error: it is kept
// for the outer handler, which rethrows it where the notification returned
// (RethrowNestedError), so the outer run stops there too and one error shows
// one box.
template <class Handler>
void RunGuarded(Handler &&handler)
{
    int &depth = ErrorBoxDetail::HandlerDepth();
    ++depth;
    try {
        handler();
    } catch (...) {
        if (depth == 1)
            ShowCurrentException();
        else if (!ErrorBoxDetail::NestedError())
            ErrorBoxDetail::NestedError() = std::current_exception();
    }
    if (--depth == 0)
        ErrorBoxDetail::ShowUnclaimedNestedError();
}

// Call right after code that may have raised notifications (setText and the like).
void RethrowNestedError();
