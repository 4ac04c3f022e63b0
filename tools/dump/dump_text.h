// A resource library as canonical UTF-8 text, one self-describing line per
// field: every resource in type, identifier and language order, then the PE
// image's header flags, sections, exports and imports. Two runs on the same
// file give the same bytes, and a line of a unified diff names the resource
// and the field it belongs to. A damaged resource is one line
// "<resource>: malformed: <what>" in its place. The text is a rendering of
// the model (model.h), whose items hold the lines.
#pragma once

#include "tools/dump/model.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace qorrcja::dump {

// Writes the model's lines as they come.
void WriteText(const Library& library, std::ostream& out);

// The dump of a file's bytes. Throws ParseError when the file is no 32-bit
// PE image or its headers or resource directory are broken.
std::string DumpText(ByteView file);

}  // namespace qorrcja::dump
