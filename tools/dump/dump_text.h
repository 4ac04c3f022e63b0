// A resource library as canonical UTF-8 text, one self-describing line per
// field: every resource in type, identifier and language order, then the PE
// image's header flags, sections, exports and imports. Two runs on the same
// file give the same bytes, and a line of a unified diff names the resource
// and the field it belongs to. A damaged resource is one line
// "<resource>: malformed: <what>" in its place. The text is the model
// (model.h) printed in the printer's text style (printer.h).
#pragma once

#include "tools/dump/model.h"

#include <ostream>
#include <string>

namespace qorrcja::dump {

// Writes the dump of a file's bytes as it goes. Throws ParseError, before
// writing, when the file is no 32-bit PE image or its headers or resource
// directory are broken.
void WriteText(ByteView file, std::ostream& out);

// The same as one string.
std::string DumpText(ByteView file);

}  // namespace qorrcja::dump
