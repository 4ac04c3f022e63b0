// The model as JSON, versioned and described field by field in
// docs/dump-model.md: what the Python tools read (tools/lib/model.py).
#pragma once

#include "tools/dump/model.h"

#include <ostream>

namespace qorrcja::dump {

// The schema's version: raised whenever a field changes meaning or goes.
constexpr int kModelVersion = 2;

// A value as compact JSON.
void WriteValue(const Value& value, std::ostream& out);

// Items as the JSON gives them, with the facts their names and lines say.
Value ItemsValue(const std::vector<Item>& items);

// Writes the model as it goes, one resource a line.
void WriteJson(const Library& library, std::ostream& out);

// The names the model uses (types, classes, styles) alone, for tools that
// need them without a library: {"schema": "qorrcja-dump names", ...}.
void WriteNamesJson(std::ostream& out);

}  // namespace qorrcja::dump
