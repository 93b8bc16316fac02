#include "kanatype/kana_typer.h"

#include <utility>

TKanaTyper::TKanaTyper(std::vector<KanaRule> rules) : mRules(std::move(rules)) {}

str TKanaTyper::Key(char key) {
    str out;
    Feed(key, out);
    return out;
}

void TKanaTyper::Feed(char key, str& out) {
    mBuffer += key;
    const KanaRule* exact = nullptr;
    bool longer = false;
    for (const KanaRule& r : mRules) {
        if (r.input == mBuffer)
            exact = &r;
        else if (r.input.size() > mBuffer.size() &&
                 r.input.compare(0, mBuffer.size(), mBuffer) == 0)
            longer = true;
    }
    if (longer) return;  // a longer rule may still take these keys
    if (exact != nullptr) {
        out += exact->output;
        mBuffer = exact->pending;
        return;
    }
    // No rule takes the keys: commit the head and take the rest again.
    const str keys = std::exchange(mBuffer, str());
    size_t i = 0;
    while (i < keys.size() && static_cast<unsigned char>(keys[i]) >= 0x80) ++i;  // pending kana
    if (i == 0)
        out += keys[i++];  // a key that begins no rule stands as itself
    else
        out += keys.substr(0, i);
    for (; i < keys.size(); ++i) Feed(keys[i], out);
}

str TKanaTyper::Flush() {
    str out;
    while (!mBuffer.empty()) {
        const str keys = std::exchange(mBuffer, str());
        size_t i = 0;
        while (i < keys.size() && static_cast<unsigned char>(keys[i]) >= 0x80) ++i;
        if (i == 0)
            out += keys[i++];
        else
            out += keys.substr(0, i);
        for (; i < keys.size(); ++i) Feed(keys[i], out);
    }
    return out;
}

str TKanaTyper::PendingKana() const {
    size_t i = 0;
    while (i < mBuffer.size() && static_cast<unsigned char>(mBuffer[i]) >= 0x80) ++i;
    return mBuffer.substr(0, i);
}

str TKanaTyper::KeysOf(const str& kana) const {
    if (kana.empty()) return str();
    for (const KanaRule& r : mRules) {
        if (r.output != kana && r.pending != kana) continue;
        if (r.input.empty()) continue;
        if (static_cast<unsigned char>(r.input[0]) < 0x80) return r.input;
        // A kana followed by keys: the keys of that kana, then the rest.
        size_t i = 0;
        while (i < r.input.size() && static_cast<unsigned char>(r.input[i]) >= 0x80) ++i;
        const str head = r.input.substr(0, i);
        if (head == kana) continue;
        const str headKeys = KeysOf(head);
        if (!headKeys.empty()) return headKeys + str(r.input.substr(i));
    }
    return str();
}
