// The parts of two dumps that a comparison needs: the runs of items that
// differ, found between the equal items both dumps start and end with and
// around the equal items they share in between, each with the lines either
// side of it that a diff shows as context. Everything outside them is the
// same on both sides, so a comparison of a large library after an edit
// reads and diffs what the edit changed alone.
#pragma once

#include "tools/dump/model.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qorrcja::dump {

struct Window {
    size_t oldStart = 0, newStart = 0;        // the lines before the window on each side
    std::vector<std::string> before, after;   // the last and first `context` lines outside it, "key: value"
    std::vector<Item> old, now;               // the items inside, on each side
};

// The windows of two dumps' items, in dump order; none when they are equal.
// An equal item in between parts two windows only where the equal lines
// between them are more than twice `context`, so that no hunk of a diff
// spans two windows. It is one window of the whole of both when either
// holds a damaged item (whose range may stand for items outside it), when a
// name inside also names an item outside, or when the items both hold are
// not in one order: what a comparison says of an item then depends on more.
std::vector<Window> CompareWindows(const std::vector<Item>& old, const std::vector<Item>& now, size_t context);

}  // namespace qorrcja::dump
