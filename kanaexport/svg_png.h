// Rendering an SVG document to a PNG file with Qt's SVG renderer. Needs no
// display: without a running Qt application one is made for the call on the
// offscreen platform.
#pragma once

#include <string>

// Renders the UTF-8 SVG document at its own size (its width and height in
// pixels) on white and writes it as PNG to path, replacing the file
// atomically. Throws std::runtime_error when the document cannot be
// rendered and EFCreateError when the file cannot be written.
void WriteSvgAsPng(const std::string& svg, const std::string& path);
