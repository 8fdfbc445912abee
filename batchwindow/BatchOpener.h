#pragma once
// The ways into the batch window: «Пакетный расчёт…» on screen 1 of the main
// window, under the buttons right of its fields, and the same words in the
// filings window. The window is built on the first press and is one for the whole
// program; a later press brings it to the front with what it had.

#include "batchwindow/BatchRequisites.h"

class QWidget;
class TfrmBatch;

// `mainWindow` is the built main window (screen 1's controls found by name);
// `requisites` is where the window's payments take the court and the payer from.
void AttachBatchOpener(QWidget *mainWindow, TBatchRequisites requisites = {});

// Opens (building it the first time) the batch window of `mainWindow`.
TfrmBatch *OpenBatchWindow(QWidget *mainWindow);

// The batch window of that main window, or nullptr while it was never opened.
TfrmBatch *OpenedBatchWindow(QWidget *mainWindow);
