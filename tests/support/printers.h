// How GoogleTest prints the readers' and Windows' types in a failed
// comparison, and the equality it compares them with, so that every check
// can be EXPECT_EQ(expected, got).
#pragma once

#include "reader/dialog_template.h"
#include "reader/dib.h"

#include <windows.h>

#include <ostream>
#include <string>

// A rectangle as "(left, top)-(right, bottom)".
void PrintTo(const RECT& r, std::ostream* os);
bool operator==(const RECT& a, const RECT& b);
inline bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }

namespace qorrcja {

// A name or ordinal field as "name" or #ordinal.
void PrintTo(const SzOrOrd& field, std::ostream* os);
bool operator==(const SzOrOrd& a, const SzOrOrd& b);
inline bool operator!=(const SzOrOrd& a, const SzOrOrd& b) { return !(a == b); }
// The field a template stores for a name, and for an ordinal.
SzOrOrd Named(const std::wstring& name);
SzOrOrd Ordinal(WORD ordinal);

// A colour as "r,g,b".
void PrintTo(const Colour& c, std::ostream* os);

}  // namespace qorrcja
