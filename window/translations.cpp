// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Loads qtbase from Qt's installed translations and the calculator's own from the :/i18n resource,
// each as name_language for the locale's languages. A translator that finds no file is deleted
// rather than installed.
void installTranslations(const QLocale& locale) {
    const QString qtPath = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const auto& [name, path] :
         {std::pair{QStringLiteral("qtbase"), qtPath},
          std::pair{QStringLiteral("tarvenzo"), QStringLiteral(":/i18n")}}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, name, QStringLiteral("_"), path))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
