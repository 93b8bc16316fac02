// The size a window starts at: the size it wants, within the primary
// screen's free area less room for the window's frame and title, so that it
// opens whole on a small screen or at a large scale factor (it then gives up
// size; its views scale or scroll). Without a screen the wanted size.
#pragma once

#include <QSize>

QSize StartSize(QSize wanted);
