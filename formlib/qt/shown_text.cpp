/*
 * Translates screen-bound lines by matching them against patterns that Add compiles. Each source
 * becomes an anchored regular expression with one lazy group per %n; the pattern also records
 * which n each group stands for and its longest literal piece. Translate tries the patterns in
 * order, skips any whose literal is absent, and fills the translated source with the captures.
 * Lines with Japanese that match nothing are collected for tests. The one TShownTexts in use is
 * reached through the pointer InstallShownTexts sets.
 */
#include "formlib/qt/shown_text.h"

#include <QCoreApplication>

namespace {

const TShownTexts* installed = nullptr;

// pattern with each %n replaced by args[n - 1], in one pass.
QString Fill(const QString& pattern, const QStringList& args) {
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Only one digit is read, so "%10" is %1 followed by "0"; a '%' at the end, or one with n
        // out of range, is copied as it is. Arguments are not rescanned, so a '%' inside one
        // stays.
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            const int n = pattern[i + 1].digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args[n - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

void TShownTexts::Add(const char* context, std::initializer_list<const char*> sources) {
    for (const char* source : sources) {
        const QString text = QString::fromUtf8(source);
        TPattern p{context, source, {}, {}, {}};
        QString expression = QStringLiteral("\\A");
        qsizetype start = 0;
        const auto literal = [&](qsizetype end) {
            const QString piece = text.mid(start, end - start);
            if (piece.size() > p.literal.size()) p.literal = piece;
            expression += QRegularExpression::escape(piece);
        };
        // "filled %1 / %2 (nmin=%3)" gives \A filled (.*?) / (.*?) \(nmin=(.*?)\)\z with numbers
        // {1, 2, 3}. Its literal is "filled ", because " (nmin=" is the same length, not longer.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            const int n = text[i + 1].digitValue();
            // A '%' followed by a non-digit or 0 stays part of the literal text.
            if (text[i] != QLatin1Char('%') || n < 1 || n > 9) continue;
            literal(i);
            expression += QStringLiteral("(.*?)");
            p.numbers.push_back(n);
            // start moves past both characters of the %n.
            start = ++i + 1;
        }
        literal(text.size());
        expression += QStringLiteral("\\z");
        p.expression = QRegularExpression(expression);
        mPatterns.push_back(std::move(p));
    }
}

void TShownTexts::AddData(std::initializer_list<const char*> expressions) {
    for (const char* e : expressions)
        mData.emplace_back(QStringLiteral("\\A(?:") + QString::fromUtf8(e) +
                           QStringLiteral(")\\z"));
}

QString TShownTexts::Translate(const QString& line) const {
    if (line.isEmpty()) return line;
    for (const TPattern& p : mPatterns) {
        // A pattern made only of arguments has an empty literal and always passes this quick test.
        if (!line.contains(p.literal)) continue;
        const QRegularExpressionMatch m = p.expression.match(line);
        if (!m.hasMatch()) continue;
        // Nine slots make any %1..%9 index valid; a %n that the translation uses but the source
        // lacks is filled with an empty text, and a repeated n keeps its last capture.
        QStringList args(9);
        for (size_t g = 0; g < p.numbers.size(); ++g)
            args[p.numbers[g] - 1] = m.captured(static_cast<int>(g) + 1);
        return Fill(QCoreApplication::translate(p.context, p.source), args);
    }
    if (HasJapanese(line)) {
        for (const QRegularExpression& d : mData)
            if (d.match(line).hasMatch()) return line;
        // Each unmatched line is listed once; mUnmatched is mutable because Translate is const.
        if (!mUnmatched.contains(line)) mUnmatched << line;
    }
    return line;
}

QStringList TShownTexts::TakeUnmatched() const {
    QStringList out;
    // The swap hands back what was collected and leaves the list empty for the next round.
    out.swap(mUnmatched);
    return out;
}

void InstallShownTexts(const TShownTexts* texts) { installed = texts; }

QString TranslateShown(const QString& line) {
    return installed ? installed->Translate(line) : line;
}

bool HasJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // These are the hiragana and katakana block, the CJK unified ideographs, and the halfwidth
        // and fullwidth forms.
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

void AddSharedShownTexts(TShownTexts& texts) {
    // The context passed here must be the one in each QT_TRANSLATE_NOOP, because Translate looks
    // the source up in p.context.
    texts.Add("SharedText", {
                                QT_TRANSLATE_NOOP("SharedText", "テーブル初期化 %1"),
                                QT_TRANSLATE_NOOP("SharedText", "filled %1 / %2 (nmin=%3)"),
                                QT_TRANSLATE_NOOP("SharedText",
                                                  "working folder: %1 (to work in another folder, "
                                                  "start %2 there: cd FOLDER && %2)"),
                            });
}
