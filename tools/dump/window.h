// The part of two dumps that a comparison needs: the items between the
// longest run of equal items the two start with and the longest run they
// end with, and the lines either side of it that a diff shows as context.
// Everything outside is the same on both sides, so a comparison of a large
// library after one edit reads and diffs that edit alone.
#pragma once

#include "tools/dump/model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qorrcja::dump {

struct Window {
    size_t start = 0;                         // the lines before the window (the same count on both sides)
    std::vector<std::string> before, after;   // the last and first `context` of those lines, as "key: value"
    std::vector<Item> old, now;               // the items inside, on each side
};

// The window of two dumps' items. It is the whole of both when either holds
// a damaged item (whose range may stand for items outside it), or when a
// name inside also names an item outside: what a comparison says of an
// item then depends on more than the window.
Window CompareWindow(const std::vector<Item>& old, const std::vector<Item>& now, size_t context);

}  // namespace qorrcja::dump
