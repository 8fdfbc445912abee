#pragma once
// The ways into the payment window: «Оплатить…» beside a computed sum, and a
// shortcut on the page that shows it. The window is built on the first press
// (start-up is unchanged) and is one for the whole program; a later press
// brings it to the front with the new sum and purpose.

#include "paywindow/PaymentStart.h"
#include "payments/Requisites.h"

#include <QKeySequence>
#include <QRect>

#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QPainter;
class QPushButton;
class QRectF;
class QWidget;
class TfrmPayment;

// The shortcut the tooltips name.
QKeySequence PaymentShortcut();

// A «Оплатить…» button in `parent` at `geometry`, after `tabAfter` in the Tab
// order; the shortcut works while the focus is inside `shortcutScope`.
// `start` is asked at each press. The window belongs to `owner`.
QPushButton *AttachPaymentButton(QWidget *owner, QWidget *parent, const QRect &geometry, QWidget *tabAfter,
                                 QWidget *shortcutScope, std::function<TPaymentStart()> start);

// Opens (building it the first time) the payment window of `owner`.
TfrmPayment *OpenPaymentWindow(QWidget *owner, const TPaymentStart &start);

// The payment window of `owner`, or nullptr while it was never opened.
TfrmPayment *OpenedPaymentWindow(QWidget *owner);

// Draws the payment of the window on a page of a printed sheet, inside the
// given rectangle; empty while the payment is not ready.
using TPaymentPagePainter = std::function<void(QPainter &, const QRectF &)>;

// Tells `follow` the window's page now and again whenever its payment becomes
// ready or stops being ready, for as long as `context` lives. Asked again with
// the same window and context, it only tells the page now.
void FollowPaymentPage(TfrmPayment *window, QObject *context, std::function<void(TPaymentPagePainter)> follow);

// What the payment window keeps for other windows: the courts saved there, by
// the names the person gave them, one court's requisites (none when no court
// has the name), and the organisation remembered as the payer (none while a
// person pays or its requisites do not pass their checks). Each throws
// EFOpenError when the settings file exists but cannot be read.
QStringList SavedCourtTitles();
std::optional<TRequisites> SavedCourtPayee(const QString &title);
std::optional<TRequisites> RememberedOrganisationPayer();
