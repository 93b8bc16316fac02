// The windows' language: every text a window shows goes through Qt's
// translation system. Japanese under a Japanese locale (the captions as
// shipped), English otherwise. The translations are built from the .ts files
// of each window folder and of formlib/qt with Qt's lrelease and embedded in
// the programs under ":/i18n/<name>_<language>.qm".
#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// "ja" under a Japanese locale (QLocale's default, from LANG / LC_ALL), else "en".
QString WindowLanguage();

// Installs, for the application, the translations of formlib/qt's texts, of
// the named program ("evolay", "tapclock", "tapview") and of Qt's own dialog
// texts in the given language. Returns the names of the embedded
// translations that could not be loaded (empty when all were).
QStringList InstallTranslations(const QString& program, const QString& language = WindowLanguage());

// Removes and deletes the translations InstallTranslations installed.
void RemoveTranslations();

// The window title: the program, the working folder, and the file when
// one is given ("Evolay - /home/me/work - run.txt").
QString WindowTitle(const QString& program, const QString& file = QString());
