#include "Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString translationsFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../share/gravitas/translations";
    for (const QString& folder : {installed, QStringLiteral(GRAVITAS_BUILD_TRANSLATIONS)})
        if (QFileInfo(folder).isDir())
            return QFileInfo(folder).canonicalFilePath();
    return {};
}

namespace {
// The first of the desktop's languages that the program speaks: English, the language of its
// source texts, or one it has a translation for in the folder. English when it speaks none.
QLocale chosenLanguage(const QString& folder) {
    for (const QString& language : QLocale::system().uiLanguages()) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English ||
            (!folder.isEmpty() && QTranslator().load(locale, "gravitas", "_", folder)))
            return locale;
    }
    return QLocale(QLocale::English);
}

void install(QCoreApplication& app, const QLocale& locale, const QString& name,
             const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!folder.isEmpty() && translator->load(locale, name, "_", folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void installTranslations(QCoreApplication& app) {
    const QString ours = translationsFolder();
    const QLocale locale = chosenLanguage(ours);
    // English too has a file of ours: the plural forms of the texts with a count.
    install(app, locale, "gravitas", ours);
    install(app, locale, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
