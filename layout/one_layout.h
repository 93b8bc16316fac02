// One layout from a file, for the programs that type or show a layout
// (kanaexport, Kanadojo): a layout file, a snapshot or an end file stands for
// its BEST layout, a bare layout section for itself (the run-file reader's
// `layout` lines). The layout is taken as alive whatever the file says and
// must be consistent.
#pragma once

#include "corelib/str.h"
#include "layout/gene.h"

// True with a consistent layout in gene; false with the reason in problem
// (CP932, worded to follow the file's name) when the file cannot be read,
// holds no KEY line, or its layout is not consistent.
bool ReadOneLayout(const str& path, Gene& gene, str& problem);
