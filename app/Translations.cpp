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

void installTranslations(QCoreApplication& app) {
    const QString ours = translationsFolder();
    const QString qts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& language : QLocale::system().uiLanguages()) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English)
            return;
        auto* program = new QTranslator(&app);
        if (ours.isEmpty() || !program->load(locale, "gravitas", "_", ours)) {
            delete program;
            continue;
        }
        auto* qt = new QTranslator(&app);
        if (qt->load(locale, "qtbase", "_", qts))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        QCoreApplication::installTranslator(program);
        return;
    }
}
