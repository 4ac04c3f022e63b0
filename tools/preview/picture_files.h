// The library's bitmaps, icon images and cursor images written as BMP, ICO
// and CUR files into the output folder, each listed for the manifest with
// its size and depth, or with the readers' reason where it cannot be
// pictured.
#pragma once

#include "tools/preview/manifest.h"

#include <windows.h>

#include <string>

namespace qorrcja::preview {

// The manifest's "bitmaps".
Value BitmapsValue(HMODULE lib, const std::wstring& dir);

// The manifest's "icons" (cursors false) or "cursors": the images by group,
// then those no group names under group 0.
Value IconsValue(HMODULE lib, const std::wstring& dir, bool cursors);

}  // namespace qorrcja::preview
