#pragma once
// The way from the main window into the settings dialog: shown modally, gone
// once it closes.

class QWidget;

// Throws when the settings file cannot be read (the dialog refuses to open on
// it); the caller's guard shows it.
void OpenSettingsDialog(QWidget *parent);
