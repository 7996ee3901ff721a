#pragma once

#include <QIcon>
#include <QImage>
#include <array>

#include "pictures/picture_cache.h"

namespace mf {

// The sizes a window's title bar, task bar and switcher ask for, in the window's own pixels;
// larger ones only cost memory.
inline constexpr std::array<int, 3> kWindowIconSizes = {16, 32, 48};

// The program's icon `device_pixels` square: the committed picture where there is one of that
// size (the 16 and 32 px ones black and white, as the LCD it comes from), else drawn smoothly
// from its vector drawing. Opaque white but for its four see-through corner pixels.
QImage RenderWindowIcon(int device_pixels);

// The window icon for a screen of a device pixel ratio: each of the window's sizes drawn as
// many device pixels large, given for that size at that ratio (`pixmap({16, 16}, 1.25)` is the
// 20 px picture). With a cache, sizes that had to be drawn are kept there and read back next
// time.
QIcon WindowIcon(qreal scale, const PictureCache* cache = nullptr);

}  // namespace mf
