// Installing a romaji table into Mozc's own settings file (config1.db, one
// serialized settings message). The table goes into custom_roman_table
// (field 43, bytes) with preedit_method (field 40) set to romaji (0), and
// use_auto_ime_turn_off (field 56) is turned off: with it on, Mozc turns to
// direct input when the raw keys typed spell something like "http" or "www.",
// which the key strings of a kana layout can. Every other field is kept byte
// for byte, in its place.
#pragma once

#include <optional>

#include "corelib/str.h"

inline constexpr unsigned MOZC_PREEDIT_METHOD = 40;
inline constexpr unsigned MOZC_CUSTOM_ROMAN_TABLE = 43;
inline constexpr unsigned MOZC_USE_AUTO_IME_TURN_OFF = 56;

// The settings message with the table installed: the old message without its
// copies of the three fields, followed by the three fields. nullopt when the
// old bytes are not a well-formed message (a truncated field, a bad tag or
// wire type, a field number 0 or a group).
std::optional<str> MozcConfigWithTable(const str& oldMessage, const str& table);

// What InstallMozcTable did.
struct MozcInstall {
    str configPath;  // the settings file written
    str backupPath;  // where the old file was copied; empty when there was none
};

// Writes the table into <home>/.config/mozc/config1.db (the folder is created
// when missing). An existing file is first copied to the first free name of
// config1.db.bak, config1.db.bak1, config1.db.bak2, ... beside it; the new
// file replaces it atomically. Throws EFOpenError when the old file cannot be
// read, std::runtime_error (naming the file) when it cannot be parsed, and
// EFCreateError when a file cannot be written; the settings file is then
// unchanged.
MozcInstall InstallMozcTable(const str& home, const str& table);
