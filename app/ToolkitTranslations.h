#pragma once
// The toolkit's own words (file and print dialogs, message box buttons, the
// line edits' context menus) in the user's language, from the translations
// Debian ships in qt6-translations-l10n.

class QCoreApplication;

// Installs the toolkit's translation for the user's locale. The program
// speaks Russian whatever the locale, so a locale whose words the toolkit
// has not, or English, whose words are the toolkit's own, gets Russian, as
// the rest of the window. false when no translation could be loaded.
bool LoadToolkitTranslations(QCoreApplication &app);
