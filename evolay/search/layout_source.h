// Which lines of a file describe one layout when a single layout is wanted
// from it: a layout file or snapshot stands for its best layout, a file that
// holds a bare layout section body stands for itself.
#pragma once

#include "corelib/strs.h"

// The lines of the file's BEST section when it has a non-empty one (the
// first BEST section, as GetSection finds it); otherwise all lines of the
// file, unchanged.
strs LayoutSectionLines(const strs& fileLines);
