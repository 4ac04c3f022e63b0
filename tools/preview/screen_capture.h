// The screen capture of the preview, which the component picture command
// (tools/pictures/) takes too: a rectangle of the screen as a BMP file, taken
// once two captures with the messages between them handled agree.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace qorrcja {

// The rectangle's pixels as a 24-bit BMP file. Between two captures the
// calling thread's messages are handled until it has been quiet a moment,
// which also gives another process's windows that moment to paint.
std::vector<uint8_t> CaptureScreenBmp(const RECT& r);

}  // namespace qorrcja
