#include "formlib/qt/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <clocale>
#include <vector>

namespace {

// The translators belong to the application, which deletes those still
// installed when it ends; the pointers turn null then.
std::vector<QPointer<QTranslator>>& Installed() {
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

bool Load(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed().push_back(translator);
    return true;
}

}  // namespace

QString WindowLanguage() {
    return QLocale().language() == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

QStringList InstallTranslations(const QString& program, const QString& language) {
    RemoveTranslations();
    // The C library's messages (strerror) end up in the programs' Shift-JIS
    // texts; in a UTF-8 Japanese locale they would be UTF-8 bytes there, so
    // they stay in the "C" locale's ASCII.
    std::setlocale(LC_MESSAGES, "C");
    // Qt's own texts (the buttons of a question box, the file dialog); the
    // English ones are built in. A system without them shows Qt's English.
    if (language != QStringLiteral("en"))
        Load(QStringLiteral("qtbase_") + language,
             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QStringList missing;
    for (const QString& name : {QStringLiteral("formlib"), program}) {
        const QString file = name + QLatin1Char('_') + language;
        if (!Load(file, QStringLiteral(":/i18n"))) missing << file;
    }
    return missing;
}

void RemoveTranslations() {
    for (const QPointer<QTranslator>& t : Installed()) {
        if (t.isNull()) continue;
        QCoreApplication::removeTranslator(t);
        delete t.data();
    }
    Installed().clear();
}

QString WindowTitle(const QString& program, const QString& file) {
    QString title = program + QStringLiteral(" - ") + QDir::toNativeSeparators(QDir::currentPath());
    if (!file.isEmpty()) title += QStringLiteral(" - ") + file;
    return title;
}
