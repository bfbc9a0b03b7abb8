#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qoz::ui {

QLocale QtTextLocale()
{
    // The first of these that is set decides, as for any program's messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty()) continue;
        const QString name = value.section(u'.', 0, 0).section(u'@', 0, 0);
        if (name == u"C" || name == u"POSIX") break;
        const QLocale locale(name);
        if (locale.language() != QLocale::C) return locale;
        break;
    }
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

bool InstallQtTranslations()
{
    // Kept for the application's life: the application only points to it.
    static QTranslator translator;
    if (!translator.load(QtTextLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace qoz::ui
