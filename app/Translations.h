#pragma once

class QCoreApplication;
class QString;

// Makes the program speak the first of the desktop's languages (QLocale::system().uiLanguages())
// that it can: English, the language of its source texts, or one it has a translation for;
// English when it can speak none of them. Qt's own texts (standard buttons, file panels) follow
// in the same language when Qt has a translation for it. Numbers are not affected: they stay in
// the C locale.
void installTranslations(QCoreApplication& app);

// The folder of the compiled translations: share/gravitas/translations beside the installed
// program, else the build tree's; empty when neither exists.
QString translationsFolder();
