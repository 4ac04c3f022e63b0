// The model as JSON, versioned and described field by field in
// docs/dump-model.md: what the Python tools read (tools/qorrcja/shared/model.py). The
// JSON writer itself (WriteValue) is tools/dump/json_value.h, which the
// preview's manifest shares.
#pragma once

#include "tools/dump/model.h"

#include <ostream>

namespace qorrcja::dump {

// The schema's version: raised whenever a field changes meaning or goes.
constexpr int kModelVersion = 3;

// Items of a dump written earlier, as the JSON gives them: with their
// lines, and the facts their names and lines say.
Value ItemsValue(const std::vector<Item>& items);

// Writes the model of a file's bytes as it goes, one resource a line.
// Throws ParseError, before writing, as PrintModel does.
void WriteJson(ByteView file, std::ostream& out);

// Writes the items of a file's bytes, with the text's lines of each, as
// --items gives them: {"schema": "qorrcja-dump items", ...}.
void WriteItemsJson(ByteView file, std::ostream& out);

// The names the model uses (types, classes, styles).
Value NamesValue();

// The same alone, for tools that need them without a library:
// {"schema": "qorrcja-dump names", ...}.
void WriteNamesJson(std::ostream& out);

}  // namespace qorrcja::dump
