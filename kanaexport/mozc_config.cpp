/*
 * Edits Mozc's settings message at the protocol-buffer wire level without a schema.
 * MozcConfigWithTable walks the old bytes field by field, copies every field except the three it
 * owns, and appends fresh copies of those three. InstallMozcTable reads the existing config1.db
 * and builds the new message first. Only then does it write a backup and the new file, so an
 * unparsable file leaves the folder untouched.
 */
#include "kanaexport/mozc_config.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "corelib/atomic_file.h"

namespace {

// Reads a base-128 varint at p; false when it runs past the end or beyond
// ten bytes.
bool ReadVarint(const str& s, size_t& p, uint64_t& value) {
    // At most ten bytes are read; bits past the 64th are lost in the shift.
    value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (p >= s.size()) return false;
        const unsigned char b = static_cast<unsigned char>(s[p++]);
        value |= uint64_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

// Writes seven bits at a time, low bits first, with the high bit set on all bytes but the last;
// 300 becomes 0xAC 0x02.
void PutVarint(str& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>(0x80 | (v & 0x7F));
        v >>= 7;
    }
    out += static_cast<char>(v);
}

}  // namespace

std::optional<str> MozcConfigWithTable(const str& oldMessage, const str& table) {
    str kept;
    size_t p = 0;
    while (p < oldMessage.size()) {
        // The start of the field is kept so the whole field, tag included, can be copied
        // unchanged.
        const size_t start = p;
        uint64_t tag = 0, value = 0;
        if (!ReadVarint(oldMessage, p, tag)) return std::nullopt;
        const uint64_t field = tag >> 3;
        // 0x1FFFFFFF is the largest field number the wire format allows.
        if (field == 0 || field > 0x1FFFFFFF) return std::nullopt;
        switch (tag & 7) {
            case 0:
                if (!ReadVarint(oldMessage, p, value)) return std::nullopt;
                break;
            case 1:
                // p never exceeds the size here, so the subtraction cannot wrap.
                if (oldMessage.size() - p < 8) return std::nullopt;
                p += 8;
                break;
            case 2:
                // Comparing with the remaining size, rather than adding to p, keeps the length
                // check from overflowing.
                if (!ReadVarint(oldMessage, p, value) || value > oldMessage.size() - p)
                    return std::nullopt;
                p += value;
                break;
            case 5:
                if (oldMessage.size() - p < 4) return std::nullopt;
                p += 4;
                break;
            default:  // groups (3, 4) and the unused wire types 6, 7
                return std::nullopt;
        }
        // All old copies of the three fields are dropped, so repeated installs leave exactly one
        // copy.
        if (field != MOZC_PREEDIT_METHOD && field != MOZC_CUSTOM_ROMAN_TABLE &&
            field != MOZC_USE_AUTO_IME_TURN_OFF)
            kept.append(oldMessage, start, p - start);
    }
    // Tag 40 << 3 | 0 = 320 encodes as 0xC0 0x02.
    PutVarint(kept, MOZC_PREEDIT_METHOD << 3 | 0);
    PutVarint(kept, 0);
    PutVarint(kept, MOZC_CUSTOM_ROMAN_TABLE << 3 | 2);
    PutVarint(kept, table.size());
    kept += table;
    PutVarint(kept, MOZC_USE_AUTO_IME_TURN_OFF << 3 | 0);
    PutVarint(kept, 0);
    return kept;
}

MozcInstall InstallMozcTable(const str& home, const str& table) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(home.c_str()) / ".config" / "mozc";
    const fs::path config = folder / "config1.db";
    MozcInstall done{config.string(), str()};

    std::error_code ec;
    // A failed existence check reports false, and the file is then treated as missing.
    const bool exists = fs::exists(config, ec);
    str old;
    if (exists) {
        std::ifstream in(config, std::ios::binary);
        if (!in.is_open()) throw EFOpenError(done.configPath, errno);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) throw EFOpenError(done.configPath, errno, "cannot be read");
        old = bytes.str();
    }
    // The parse comes before any write, so a refusal changes nothing on disk.
    const std::optional<str> updated = MozcConfigWithTable(old, table);
    if (!updated)
        throw std::runtime_error(
            done.configPath + ": not a Mozc settings message this tool can read; left unchanged");

    if (exists) {
        fs::path backup = folder / "config1.db.bak";
        // Existing backups are never overwritten; the first free name among .bak, .bak1, .bak2 and
        // so on is used.
        for (int n = 1; fs::exists(backup, ec); ++n)
            backup = folder / strfmt("config1.db.bak%d", n);
        WriteFileAtomic(backup.string(), old);
        done.backupPath = backup.string();
    } else {
        // The folder is created only when there was no settings file.
        fs::create_directories(folder, ec);
        if (ec) throw EFCreateError(folder.string(), ec.value(), ec.message());
    }
    WriteFileAtomic(done.configPath, *updated);
    return done;
}
