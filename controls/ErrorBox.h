#pragma once
// The default error handler: every event handler runs inside RunGuarded, so an
// error ends that handler, is shown in one message box in front of the window
// where it happened, and the application goes on. No exception crosses the Qt
// event loop.
//
// One fault of one user action gives one box, shown at once:
// - A handler that runs inside another one on the same event loop (a
//   notification raised by code, such as a field rewritten by its own handler)
//   does not show its error: it is kept for the outer handler, which rethrows
//   it where the notification returned (RethrowNestedError), so the outer run
//   stops there too; an error the outer handler never picked up is shown when
//   it ends.
// - A handler that runs in a modal window's event loop, opened by an outer
//   handler that is still waiting for it, is not nested in that one: its error
//   is shown at once, in front of the modal window.
// - While a box is up, handlers run by the box's own coming and going (a field
//   that loses the focus to it reports a change) may raise the same error
//   again; it is not shown twice. A different one is shown after the box.

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class QWidget;

// The message as the box shows it: a full stop is appended when the last
// character sorts after ".".
QString ErrorBoxText(const QString &message);

// Shows the box (OK button only) in front of `where`'s window, or in front of
// the active window when `where` is null; returns when the user closed it.
void ShowErrorBox(const QString &message, QWidget *where = nullptr);

// Tests replace the modal box with a recorder; returns the previous sink.
// An empty sink restores the real message box.
using ErrorBoxSink = std::function<void(const QString &boxText)>;
ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink);

// Reports the exception in flight; call only from a catch block.
void ShowCurrentException(QWidget *where = nullptr);

// Call right after code that may have raised notifications (setText and the like).
void RethrowNestedError();

namespace ErrorBoxDetail {
void RunGuarded(QWidget *where, void (*call)(void *), void *handler);
} // namespace ErrorBoxDetail

// Runs one event handler of `where` (its window is where an error is shown).
template <class Handler>
void RunGuarded(QWidget *where, Handler &&handler)
{
    using H = std::remove_reference_t<Handler>;
    ErrorBoxDetail::RunGuarded(
        where, [](void *h) { (*static_cast<H *>(h))(); },
        const_cast<void *>(static_cast<const void *>(std::addressof(handler))));
}

template <class Handler>
void RunGuarded(Handler &&handler)
{
    RunGuarded(nullptr, std::forward<Handler>(handler));
}

// The slot to connect a signal to: `handler` run inside RunGuarded(where, …),
// so that a handler never guards itself. `handler` is a member function of
// `where`'s class, called on `where`, or any callable; either takes the
// signal's arguments, or as many of the first of them as it wants:
//     connect(ui->cmbCourt, &QComboBox::currentIndexChanged, this, Guarded(this, &TfrmFilings::CourtChanged));
//     connect(row, &TStatementRow::RemoveRequested, this, Guarded(this, [this](TStatementRow *row) { RemoveRow(row); }));
template <class Where, class Handler>
auto Guarded(Where *where, Handler handler)
{
    static_assert(std::is_convertible_v<Where *, QWidget *>, "an error is shown in front of a widget's window");
    return [where, handler]<class... Arguments>(Arguments &&...arguments)
        requires(std::is_member_function_pointer_v<Handler> ? std::is_invocable_v<const Handler &, Where *, Arguments...>
                                                            : std::is_invocable_v<const Handler &, Arguments...>)
    {
        RunGuarded(where, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (where->*handler)(std::forward<Arguments>(arguments)...);
            else
                handler(std::forward<Arguments>(arguments)...);
        });
    };
}
