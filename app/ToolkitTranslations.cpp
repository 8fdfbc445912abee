/*
 * Tries the user's language first and Russian second, and installs the first catalogue that loads.
 */
#include "app/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadToolkitTranslations(QCoreApplication &app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(&app);
    const QLocale user = QLocale::system();
    // These two languages skip the first attempt, so the search goes straight to Russian.
    const bool toolkitsOwn = user.language() == QLocale::English || user.language() == QLocale::C;
    // «qt» is the catalogue that pulls in qtbase and the other modules' words.
    const bool loaded = (!toolkitsOwn && translator->load(user, QStringLiteral("qt"), QStringLiteral("_"), folder))
                        || translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                                            QStringLiteral("_"), folder);
    if (!loaded) {
        delete translator;
        return false;
    }
    // Installing does not take ownership; the application, as the translator's parent, keeps it
    // alive.
    QCoreApplication::installTranslator(translator);
    return true;
}
