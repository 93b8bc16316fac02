// The drill's pair table (pairtable/pair_table.h) read from and written to its
// key-time file: the one way the drill, the viewer and the practice window
// load and save their tables.
#pragma once

#include "corelib/str.h"
#include "pairtable/pair_table.h"

// Replaces the table by the "%c%c %Ld %Ld" lines of the key-time file at path
// (the first line for a pair wins; lines that do not read, or whose numbers do
// not fit 64 bits unsigned, are skipped and counted in UnreadLines). An
// estimated line (key_time_file.h) reads as the pair unmeasured, count and
// total 0. A missing file gives an empty table. The key list is kept. Returns
// 0, or -1 when the file could not be read.
int LoadPairTableFile(CPairTable& table, const str& path);

// Writes every entry in table order as "%c%c count total" with CR LF,
// replacing the file atomically (on failure EFCreateError is raised and the
// old file is intact), then writes "filled %d / %d (nmin=%d)\n" to mprintf.
// Returns that coverage line.
str SavePairTableFile(const CPairTable& table, const str& path);
