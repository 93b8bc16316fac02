// Mozc's settings message as kanaexport --install-mozc reads it
// (MozcConfigWithTable). The input is a table, a 0x1F byte, then the old
// message. A message that is taken ends, after the install, in our three
// fields with the table; installing into the result again changes nothing,
// installing another table into it equals installing that table into the old
// message, and the kept part holds none of our fields. A refused message is
// refused whatever the table.
#include "fuzz/fuzz_support.h"
#include "kanaexport/mozc_config.h"

namespace {

void Varint(str& out, uint64_t v) {
    for (; v >= 0x80; v >>= 7) out += static_cast<char>(0x80 | (v & 0x7F));
    out += static_cast<char>(v);
}

// Our three fields as the install must append them: preedit_method romaji,
// the table, use_auto_ime_turn_off off.
str OurFields(const str& table) {
    str out;
    Varint(out, MOZC_PREEDIT_METHOD << 3 | 0);
    Varint(out, 0);
    Varint(out, MOZC_CUSTOM_ROMAN_TABLE << 3 | 2);
    Varint(out, table.size());
    out += table;
    Varint(out, MOZC_USE_AUTO_IME_TURN_OFF << 3 | 0);
    Varint(out, 0);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const str table(input.Until('\x1f'));
    const str message(input.Rest());
    const str other = table + "x\ty\n";

    const auto installed = MozcConfigWithTable(message, table);
    if (!installed) {
        FUZZ_CHECK(!MozcConfigWithTable(message, other));
        return 0;
    }
    const str ours = OurFields(table);
    FUZZ_CHECK(installed->size() >= ours.size());
    const str kept = installed->substr(0, installed->size() - ours.size());
    FUZZ_CHECK(installed->compare(kept.size(), str::npos, ours) == 0);
    FUZZ_CHECK(kept.size() <= message.size());

    // The kept part is a well-formed message without our fields: installing
    // into it gives the same bytes.
    FUZZ_CHECK(MozcConfigWithTable(kept, table) == installed);
    FUZZ_CHECK(MozcConfigWithTable(*installed, table) == installed);
    FUZZ_CHECK(MozcConfigWithTable(*installed, other) == MozcConfigWithTable(message, other));
    return 0;
}
