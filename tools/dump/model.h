// The model of a resource library that every rendering and tool reads: the
// resources in dump order (type, identifier or name, language), each with
// its state (read, or malformed with the reason), its parsed
// fields, and the dump lines that show it; the resource directory's
// findings; the PE facts. Built once from the readers in reader/; the text
// dump (dump_text.h) and the JSON (model_json.h, described in docs/dump-model.md) are
// two renderings of it.
#pragma once

#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/resource_types.h"
#include "tools/dump/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorrcja::dump {

// One line of the dump: "key: value".
struct Line {
    std::string key, value;
};

// What a comparison of two dumps takes as one thing that changed: one
// resource, one string of a block, the PE header, the exports, the imports.
// Its name is the start of the key of each of its lines (but for the
// image's parts, "pe header" of "pe machine").
struct Item {
    std::string name;
    std::vector<Line> lines;
};

enum class State { Read, Malformed };

class Printer;

// States the model of a file's bytes (a view of a mapped file, or a
// vector) to `printer`, fact by fact, in dump order: the directory's
// findings, every resource, the PE facts. Throws ParseError, before
// anything is printed, when the file is no 32-bit PE image or its headers
// or resource directory are broken; a damaged resource is printed in the
// malformed state.
void PrintModel(ByteView file, Printer& printer);

// The model as the JSON gives it, whole in memory (docs/dump-model.md), for programs
// that read a library's fields.
Value ModelValue(ByteView file);

// What the model names: resource types (the readers' one table of them),
// predefined control classes.
using TypeName = StandardType;
const std::vector<TypeName>& TypeNames();
// The dump's word for a type: its name, or "type-N".
std::string TypeWord(uint16_t type);

// The names of predefined classes by ordinal (ClassName's table).
std::vector<std::pair<uint16_t, std::string>> OrdinalClasses();

// The item a dump line belongs to, from the line's key: the inverse of the
// names the model gives, for reading back a dump written earlier (the
// accepted snapshot).
std::string ItemOf(const std::string& key);

// What an item's name and lines say: its kind (the type's word, "named
// type", "resource directory", "pe header", "exports" or "imports"), the
// identifiers it covers (one, or a string block's range; none for what is
// named) or the name of a named resource, its language, and whether a line
// reports damage.
struct ItemFacts {
    std::string kind;
    std::optional<std::string> named;   // the name of a named resource, as UTF-8
    std::optional<uint32_t> first, last;
    std::optional<uint16_t> lang;
    bool malformed = false;
};
ItemFacts FactsOf(const Item& item);

// A line's value as its runs of words and its quoted texts, decoded:
// words, text, words, ... (always an odd count; '9 pt "MS UI Gothic"' is
// "9 pt ", "MS UI Gothic", ""). A quote left open is words.
std::vector<std::string> ValueParts(const std::string& value);

// A dump written earlier (the accepted snapshot) read back into its items.
// Throws std::runtime_error naming the first line that is no dump line: no
// "key: value", or a key that names nothing the dump shows.
std::vector<Item> ItemsOfDump(const std::string& text);

// True for the kinds FactsOf gives for what the dump shows: a type's word
// ("dialog", "type-7"), a named type, the directory and the image's parts.
bool KnownKind(const std::string& kind);

}  // namespace qorrcja::dump
