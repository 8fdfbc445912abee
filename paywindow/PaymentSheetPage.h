#pragma once
// The payment on a page of its own, for the calculation sheet to carry after
// its first page: the court's requisites, the sum, the purpose, the budget
// indicators with their notice, and the QR code to scan from the paper.

#include "paywindow/PaymentDraft.h"

#include <QRectF>
#include <QString>

class QPainter;

// The page's text as rich text (Qt's HTML subset), for the page and for tests.
QString PaymentPageHtml(const TPaymentDraft &draft, const TDraftOutcome &outcome);

// Draws on the painter's device inside `page` (device pixels); a draft that is
// not ready draws nothing.
void PaintPaymentPage(QPainter &painter, const QRectF &page, const TPaymentDraft &draft, const TDraftOutcome &outcome);
