#pragma once
// The default error handler: every event handler runs inside RunGuarded, so an
// error ends that handler, is shown in one message box, and the window goes on.

#include <QString>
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

template <class Handler>
void RunGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}
