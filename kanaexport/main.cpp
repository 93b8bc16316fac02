// kanaexport [--format mozc|anthy|svg|png] [-o FILE] LAYOUT | --install-mozc LAYOUT
#include <cstdio>

#include "corelib/terminal.h"
#include "kanaexport/kanaexport.h"
#ifdef KANAEXPORT_PNG
#include "kanaexport/svg_png.h"
#endif

// KANAEXPORT_PNG decides whether WriteSvgAsPng is linked in; without it png is null and
// RunKanaexport refuses --format png.
int main(int argc, char** argv) {
#ifdef KANAEXPORT_PNG
    const PngWriter png = &WriteSvgAsPng;
#else
    const PngWriter png = nullptr;
#endif
    return ConsoleMain([&] { return RunKanaexport(argc, argv, stdout, stderr, png); });
}
