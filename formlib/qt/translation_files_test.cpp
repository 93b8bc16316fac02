// The shipped translation files of every window: each text has a finished
// translation in both languages, and no English translation still holds
// Japanese (kana shown as data are written as arguments, never in a text).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include "formlib/qt/shown_text.h"
#include "testsupport/files.h"

namespace {

// One message of a .ts file. finished turns false when its translation carries any type attribute.
struct TEntry {
    QString file, context, source, translation;
    bool finished = true;
};

std::vector<TEntry> ReadTs(const QString& path) {
    std::vector<TEntry> out;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    QXmlStreamReader xml(&file);
    QString context;
    TEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // A context's name applies to every message after it, until the next <name>.
        if (xml.name() == QStringLiteral("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QStringLiteral("source")) {
            // Each <source> starts a fresh entry, so nothing of the previous message carries over.
            entry = TEntry{QFileInfo(path).fileName(), context, xml.readElementText(), {}, true};
        } else if (xml.name() == QStringLiteral("translation")) {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            entry.finished = type.isEmpty();
            entry.translation = xml.readElementText();
            // The entry is stored at its <translation>, so a source without one is not listed.
            out.push_back(entry);
        }
    }
    // A parse error is reported with the file's path. The entries read before the error are still
    // returned.
    EXPECT_FALSE(xml.hasError()) << qPrintable(path) << ": " << qPrintable(xml.errorString());
    return out;
}

// Every .ts file of the source tree.
QStringList TranslationFiles() {
    QStringList files;
    QDirIterator it(QString::fromStdString(testsupport::SourcePath("")), {QStringLiteral("*.ts")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Skips copies under build folders and keeps only files that sit in a translations folder.
        if (!path.contains(QStringLiteral("/build")) &&
            path.contains(QStringLiteral("/translations/")))
            files << path;
    }
    // Sorted so that failure messages list the files in a steady order.
    files.sort();
    return files;
}

TEST(TranslationFiles, EveryTextIsTranslatedAndNoEnglishTextHoldsJapanese) {
    const QStringList files = TranslationFiles();
    // formlib's and the four windows', each in two languages.
    EXPECT_GE(files.size(), 10) << qPrintable(files.join('\n'));
    QStringList untranslated, japanese;
    for (const QString& path : files) {
        for (const TEntry& e : ReadTs(path)) {
            const QString where =
                e.file + QStringLiteral(" ") + e.context + QStringLiteral(": ") + e.source;
            // An entry that is unfinished or has an empty translation counts as untranslated.
            if (!e.finished || e.translation.isEmpty()) untranslated << where;
            // Only the English files are searched for Japanese, using HasJapanese from
            // shown_text.h.
            if (e.file.endsWith(QStringLiteral("_en.ts")) && HasJapanese(e.translation))
                japanese << where + QStringLiteral(" -> ") + e.translation;
        }
    }
    EXPECT_EQ(untranslated, QStringList()) << qPrintable(untranslated.join('\n'));
    EXPECT_EQ(japanese, QStringList()) << qPrintable(japanese.join('\n'));
}

}  // namespace
