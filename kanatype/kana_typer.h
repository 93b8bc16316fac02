// Typing with the rules of an input method (KanaRules, or the same rules read
// back from an exported table), key by key, the way a romaji-style table is
// applied: keys gather while some rule's input begins with them; a rule whose
// input they match exactly, and that no longer rule could still take, gives
// its output and leaves its pending kana waiting for what follows (a mark);
// keys that no rule takes commit what waits (a pending kana as it is, a key
// that begins no rule as the key itself) and are taken again on their own.
// All texts are UTF-8; keys are single ASCII characters.
#pragma once

#include <vector>

#include "corelib/str.h"
#include "kanatype/kana_rules.h"

class TKanaTyper {
public:
    explicit TKanaTyper(std::vector<KanaRule> rules);

    // One key press: returns the text it commits (often empty).
    str Key(char key);
    // The end of the input: commits whatever waits.
    str Flush();
    // What waits: a pending kana first, then keys that some rule may still take.
    const str& Pending() const { return mBuffer; }
    // The pending kana alone (empty when only keys, or nothing, wait).
    str PendingKana() const;
    void Reset() { mBuffer.clear(); }

    // The keys that type kana from an empty state, followed by a key that
    // begins no rule's continuation (or by Flush): the keys of the rule that
    // gives or leaves it pending, for a marked form those of its kana and
    // then of the mark. Empty when the rules cannot type it.
    str KeysOf(const str& kana) const;

    const std::vector<KanaRule>& Rules() const { return mRules; }

private:
    void Feed(char key, str& out);

    std::vector<KanaRule> mRules;
    str mBuffer;
};
