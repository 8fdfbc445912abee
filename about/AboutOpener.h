#pragma once
// The way from the main window into the About window: shown modally, gone
// once it closes.

class QWidget;

// Throws what building the window throws; the caller's guard shows it.
void OpenAboutWindow(QWidget *parent);
