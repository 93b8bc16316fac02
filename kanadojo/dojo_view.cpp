/*
 * Builds the practice window's contents from a CDojo: the mode line, the target line as HTML, the
 * typed keys, a keyboard picture of the next keys, a table of figures with the slowest kana and
 * pairs, the drill plan, and the figures of each session. Every visible text goes through TTexts,
 * which translates it in the context "CDojoView" when a translator is given and fills in its %1,
 * %2 arguments. Translated texts are XML-escaped before they go into the HTML, and the markup
 * around them is built here. DojoView computes the session figures once and shares them among the
 * parts that use them.
 */
#include "kanadojo/dojo_view.h"

#include <algorithm>
#include <initializer_list>

#include "corelib/strutil.h"
#include "corelib/ui_text.h"
#include "kanatype/layout_picture.h"

namespace {

// The window's texts: a source in the context "CDojoView", translated, with
// its arguments filled in.
class TTexts {
public:
    explicit TTexts(const TTranslate& translate) : mTranslate(translate) {}
    str operator()(const char* source, std::initializer_list<str> args = {}) const {
        // With an empty translator, the English source itself is used as the pattern.
        const str pattern = mTranslate ? mTranslate("CDojoView", source) : str(source);
        return FillArguments(pattern, std::vector<str>(args));
    }

private:
    // Only a reference is held, so TTexts must not outlive the translator it was given; in
    // DojoView both live for the same call.
    const TTranslate& mTranslate;
};

// Rate rounds to a whole number; Percent turns 0.9734 into "97.3 %", where "%%" writes the sign.
str Rate(double v) { return strfmt("%.0f", v); }
str Percent(double v) { return strfmt("%.1f %%", 100 * v); }

// A key as a small grey cap, so that the two keys of a pair ("t" then ",")
// read apart from each other and from the text around them.
str KeyCap(char key) {
    // The key is escaped so that keys such as '<' or '&' show as themselves.
    return "<span style=\"background:#e0e0e0;font-family:monospace\">&nbsp;" +
           XmlEscaped(str(1, key)) + "&nbsp;</span>";
}

str ModeLine(const CDojo& dojo, const TTexts& text) {
    if (dojo.Mode() == TPracticeMode::Lesson) {
        // Lesson() is set by Load, so the dojo must already be loaded.
        const CLesson& lesson = *dojo.Lesson();
        str kana;
        for (const str& k : lesson.UnlockedKana()) kana += k;
        str out = text(WB_TRANSLATE_NOOP("CDojoView", "Lesson: %1 kana (%2)"),
                       {strfmt("%zu", lesson.Unlocked()), kana});
        // Once every kana is unlocked, NextKana is empty and no unlock condition is shown.
        if (!lesson.NextKana().empty())
            out += text(WB_TRANSLATE_NOOP("CDojoView",
                                          " - next kana %1: a line at %2 kana/min or more with "
                                          "accuracy %3 or more"),
                        {lesson.NextKana(), Rate(LESSON_SPEED), Percent(LESSON_ACCURACY)});
        if (!dojo.JustUnlocked().empty())
            out += text(WB_TRANSLATE_NOOP("CDojoView", " - added \"%1\""), {dojo.JustUnlocked()});
        return out;
    }
    // The line shown is the one before the free line index (it moved on).
    const size_t count = dojo.FreeLineCount();
    // Load refuses a text without free lines, so count is at least 1. Example: with 10 lines,
    // index 0 (just wrapped) shows 10, and index 3 shows 3.
    const size_t shown = (dojo.FreeLineIndex() + count - 1) % count + 1;
    return text(WB_TRANSLATE_NOOP("CDojoView", "Free practice: line %1 of %2 of the whole text"),
                {strfmt("%zu", shown), strfmt("%zu", count)});
}

str LineHtml(const CLineTyping& line) {
    str html;
    for (size_t i = 0; i < line.Target().size(); ++i) {
        if (line.StartsWord(i)) html += ' ';
        const str kana = XmlEscaped(line.Target()[i]);
        const char* style = nullptr;
        // Kana already typed turn grey, or red if missed; the current kana is underlined on
        // yellow, or on pink if missed; the kana still ahead stay unstyled.
        if (i < line.Position())
            style = line.Missed(i) ? "color:#c62828" : "color:#9e9e9e";
        else if (i == line.Position())
            style = line.Missed(i) ? "background:#ffcdd2;text-decoration:underline"
                                   : "background:#ffe082;text-decoration:underline";
        html += style == nullptr ? kana : strfmt("<span style=\"%s\">", style) + kana + "</span>";
    }
    // A return sign marks a finished line, which waits for Space or Enter.
    if (line.Finished()) html += " <span style=\"color:#1f57c3\">&#x23CE;</span>";
    return html;
}

str TypedHtml(const CLineTyping& line, const TTexts& text) {
    str html = XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "Typed: %1"), {line.Typed()}));
    // The wrong key shows only while the line is unfinished and the current kana is marked missed.
    if (!line.LastWrong().empty() && !line.Finished() && line.Missed(line.Position()))
        html +=
            " <span style=\"color:#c62828\">&#x2717; " + XmlEscaped(line.LastWrong()) + "</span>";
    if (line.Finished())
        html +=
            XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", " - Space or Enter for the next line")));
    return html;
}

// How many of the session's slowest pairs count as slow for the next drill.
constexpr size_t SLOW_PAIRS = 10;

str NextDrillHtml(const TNextDrills& next, const CFigures& session, const TTexts& text) {
    // Without a plan nothing is shown; a plan that is satisfied or has no drills gets a single
    // sentence.
    if (!next.planned) return str();
    if (next.enough || next.drills.empty())
        return "<br>" + XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView",
                                                          "The drill plan: more drilling would "
                                                          "not change the layout.")));
    std::vector<TKeyPair> slow;
    for (const auto& [pair, ms] : session.SlowestPairs(SLOW_PAIRS)) slow.push_back(pair);
    str pairs;
    bool anySlow = false;
    for (const std::string& d : next.drills) {
        // Only two-key drills are shown as pairs of keys; any other drill is skipped.
        if (d.size() != 2) continue;
        // A drill pair is marked red if it is among the session's SLOW_PAIRS slowest pairs; the
        // note explaining the red appears only when at least one pair is marked.
        const bool isSlow = std::find(slow.begin(), slow.end(), TKeyPair(d[0], d[1])) != slow.end();
        anySlow = anySlow || isSlow;
        const str caps = KeyCap(d[0]) + KeyCap(d[1]);
        pairs += (isSlow ? "<b style=\"color:#c62828\">" + caps + "</b>" : caps) + "&nbsp; ";
    }
    str html =
        XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "The next drill takes:"))) + " " + pairs;
    if (anySlow)
        html += XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "(red: slow in this session)")));
    return "<br>" + html;
}

str FiguresHtml(const CDojo& dojo, const CFigures& session, const TTexts& text) {
    str html = "<table cellspacing=4>";
    const auto row = [&](const str& name, const CFigures& f) {
        html += "<tr><td>" + XmlEscaped(name) + "</td><td align=right>" +
                XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "%1 kana/min"),
                                {Rate(f.KanaPerMinute())})) +
                "</td><td align=right>" +
                XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "%1 keys/min"),
                                {Rate(f.KeysPerMinute())})) +
                "</td><td align=right>" +
                XmlEscaped(
                    text(WB_TRANSLATE_NOOP("CDojoView", "accuracy %1"), {Percent(f.Accuracy())})) +
                "</td></tr>";
    };
    row(text(WB_TRANSLATE_NOOP("CDojoView", "Last line")), dojo.LastLine());
    row(text(WB_TRANSLATE_NOOP("CDojoView", "This session")), session);
    html += "</table>";
    // The expected speed appears only when Load read a key-time file and the line has at least two
    // kana.
    if (const auto expected = dojo.ExpectedKanaPerMinute(dojo.Line()))
        html += XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView",
                                                  "Expected for this line (key-time file): %1 "
                                                  "kana/min"),
                                {Rate(*expected)})) +
                "<br>";
    str slow;
    for (const auto& [kana, ms] : session.SlowestKana(5))
        slow += XmlEscaped(kana) + " " + Rate(ms) + " ms&nbsp;&nbsp; ";
    html += XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "Slowest kana:"))) + " " + slow + "<br>";
    str pairs;
    for (const auto& [pair, ms] : session.SlowestPairs(5))
        pairs += KeyCap(pair.first) + KeyCap(pair.second) + " " + Rate(ms) + " ms&nbsp;&nbsp; ";
    html += XmlEscaped(text(WB_TRANSLATE_NOOP("CDojoView", "Slowest key pairs:"))) + " " + pairs;
    return html;
}

}  // namespace

TDojoView DojoView(const CDojo& dojo, const TTranslate& translate, const TNextDrills& next) {
    const TTexts text(translate);
    const CLineTyping& line = dojo.Line();
    TDojoView view;
    view.mode = ModeLine(dojo, text);
    view.line = LineHtml(line);
    view.typed = TypedHtml(line, text);
    view.keyboard = KeyboardSvg(dojo.Layout(), line.NextKeys());
    // The session figures include the unfinished line, and the same figures feed the table, the
    // drill marks and the list of sessions.
    const CFigures session = dojo.Session();
    view.figures = FiguresHtml(dojo, session, text) + NextDrillHtml(next, session, text);
    for (const TSessionRecord& r : dojo.History()) view.sessions.push_back(r.figures);
    // As in Save, the current session joins the list only once a key has been typed.
    if (session.keys > 0) view.sessions.push_back(session);
    return view;
}
