/*
 * Connects a CPairTable to its key-time file. Loading reads the file's lines, with estimated lines
 * taken as unmeasured, and hands them to the table. Saving writes the table's lines and reports
 * its coverage.
 */
#include "keymodel/pair_table_file.h"

#include "corelib/channels.h"
#include "keymodel/key_time_file.h"

int LoadPairTableFile(CPairTable& table, const str& path) {
    strs lines;
    const TKeyTimeRead r = ReadKeyTimeFile(path, lines, TEstimates::AsUnmeasured);
    table.LoadLines(lines);
    // The read status, not the table, tells a file that was read (0) from one that could not be
    // (-1).
    return r.status;
}

str SavePairTableFile(const CPairTable& table, const str& path) {
    WriteKeyTimeFile(path, KeyTimeText(table.TableLines()));
    const TCoverage c = table.Coverage();
    const str report = strfmt("filled %d / %d (nmin=%d)\n", c.filled, c.entries, c.atMin);
    mprintf("%s", report.c_str());
    return report;
}
