#pragma once
// What a screen reader hears of the screens' results: each result label is
// named by its caption and the figure or line it shows now, as the filings
// and payment windows name theirs, so that «8 500» is heard with what it is.

class QWidget;

// Names every result label of the screen page `page` (tbiCalc1 … tbiCalc3)
// after its current text; run after each recomputation and when a page is built.
void NameResultLabels(QWidget *page);
