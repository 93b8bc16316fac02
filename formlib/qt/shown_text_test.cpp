// Lines of the memo and the views in the window's language: a line matching a
// pattern shows the pattern's translation with the line's arguments; data
// lines and other lines stay as they are; Japanese lines that match nothing
// are reported.
#include "formlib/qt/shown_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTranslator>

#include "formlib/qt/qt_memo.h"
#include "formlib/qt/qt_test_app.h"
#include "formlib/qt/sjis.h"

namespace {

// Translates the test's sources into a made-up English.
class TFakeTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) != "T") return QString();
        const QString s = QString::fromUtf8(source);
        if (s == QStringLiteral("テーブル初期化 %1")) return QStringLiteral("table %1");
        if (s == QStringLiteral("%1 [%2] に子作り (%3, %4)"))
            return QStringLiteral("breed %2/%1 (%4, %3)");
        if (s == QStringLiteral("   計 1:%1 / 罰%2%"))
            return QStringLiteral("   sum 1:%1 / pen %2%");
        if (s == QStringLiteral("file %1: %2")) return QStringLiteral("ファイル %1: %2");
        return QString();
    }
};

TShownTexts Texts() {
    TShownTexts t;
    t.Add("T",
          {"テーブル初期化 %1", "%1 [%2] に子作り (%3, %4)", "   計 1:%1 / 罰%2%", "file %1: %2"});
    t.AddData({R"([\x21-\x7e] \S*)"});
    return t;
}

TEST(ShownTexts, LinesTakeTheirPatternsTranslationWithTheirArguments) {
    const TShownTexts texts = Texts();
    struct Case {
        QString line, shown;
    };
    {
        // Without a translation, each line is shown exactly as it came.
        for (const char* line : {"テーブル初期化 3", "  12 [   4] に子作り (   1,    2)",
                                 "   計 1:12 / 罰0.50%", "file a%1.txt: x: y", "St1Init", ""})
            EXPECT_EQ(texts.Translate(QString::fromUtf8(line)), QString::fromUtf8(line)) << line;
    }
    TFakeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    for (const Case& c : {
             Case{QStringLiteral("テーブル初期化 3"), QStringLiteral("table 3")},
             // Arguments may change places; padding stays with them.
             Case{QStringLiteral("  12 [   4] に子作り (   1,    2)"),
                  QStringLiteral("breed    4/  12 (   2,    1)")},
             Case{QStringLiteral("   計 1:12 / 罰0.50%"),
                  QStringLiteral("   sum 1:12 / pen 0.50%")},
             // A "%1" inside an argument is not filled again; the first ": " ends %1.
             Case{QStringLiteral("file a%2.txt: x: y"), QStringLiteral("ファイル a%2.txt: x: y")},
             // Not the whole line: shown as it is.
             Case{QStringLiteral("新 テーブル初期化 3"), QStringLiteral("新 テーブル初期化 3")},
             Case{QStringLiteral("a あ"), QStringLiteral("a あ")},
         })
        EXPECT_EQ(texts.Translate(c.line), c.shown) << qPrintable(c.line);
    QCoreApplication::removeTranslator(&translator);
    // Only the Japanese line that matched nothing (the data line is data).
    EXPECT_EQ(texts.TakeUnmatched(), QStringList{QStringLiteral("新 テーブル初期化 3")});
    EXPECT_EQ(texts.TakeUnmatched(), QStringList());
}

TEST(ShownTexts, TheMemoShowsItsLinesTranslatedWhileInstalled) {
    const TShownTexts texts = Texts();
    TFakeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QPlainTextEdit edit;
    TQtMemo memo(&edit);
    const AnsiString table("\x83\x65\x81\x5B\x83\x75\x83\x8B\x8F\x89\x8A\xFA\x89\xBB 1\r\n");
    memo.AppendAtEnd(table);  // not installed: as it came
    InstallShownTexts(&texts);
    memo.AppendAtEnd(AnsiString("St1Init\n") + table);
    InstallShownTexts(nullptr);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("テーブル初期化 1\nSt1Init\ntable 1\n"));
}

}  // namespace
