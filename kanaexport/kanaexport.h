// kanaexport: turns a layout into what a user types or shows with: a romaji
// table for Mozc (also installed straight into Mozc's settings), a kana style
// file for fcitx5-anthy, or a picture (SVG, PNG).
#pragma once

#include <cstdio>
#include <string>

#include "corelib/str.h"
#include "layout/gene.h"

// Writes an SVG document as a PNG image of the document's size; throws a
// std::exception naming the file when that fails.
using PngWriter = void (*)(const std::string& svg, const std::string& path);

// The whole program: parses the command line, reads the layout and writes
// the chosen output (standard output or -o FILE), or installs the Mozc table
// into $HOME. Messages go to err. png is null in a build without Qt; PNG
// output is then refused. Returns the exit code: 0 done, 1 usage or failure.
int RunKanaexport(int argc, char** argv, std::FILE* out, std::FILE* err, PngWriter png);
