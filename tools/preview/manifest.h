// The preview's manifest (manifest.json, described by manifest.schema.json):
// how it names the library's resources, and the members it writes for them,
// built as values of the dump's JSON writer (tools/dump/json_value.h).
#pragma once

#include "tools/dump/json_value.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja::preview {

using dump::Value;

// One resource of a type in one language, numbered or named, as the
// manifest and the picture files name it.
struct Item {
    WORD id = 0;             // 0 for a named resource
    std::wstring name;       // empty for a numbered one
    WORD lang = 0;
    bool severalLanguages = false;

    bool Named() const { return !name.empty(); }
};

// A text as a JSON string, a lone surrogate replaced first as the system's
// conversion replaces it: the catalogue's reader would take "\uD800" but
// could not write it into the UTF-8 page.
Value Text(const std::wstring& text);

// A window's rectangle [x, y, width, height] on the screen, or relative to
// another window's top left corner.
Value RectValue(HWND window, HWND relativeTo);

std::string LangHex(WORD lang);
// A name as part of a file name and an anchor.
std::string FileSafe(const std::wstring& name);
// "dialog-200", "dialog-200-0409", "dialog-name-ABOUT": the stem of an
// item's picture files and its anchor in the page.
std::string Key(const char* kind, const Item& r);
// "dialog 200", "dialog 200 0409", "dialog \"ABOUT\"": how findings and
// headings name an item.
std::string Label(const char* kind, const Item& r);
// The item's identifier: its number, or its name as a text.
Value IdValue(const Item& r);
// The members every item of the manifest starts with: id, lang, locale,
// key, label.
Value ItemValue(const char* kind, const Item& r);

// The resources of the library as the native readers hold them, read from
// --resources (the lines `python3 -m qorrcja.preview.resources` writes);
// throws naming a line that is wrong. What the preview lists comes from
// here, so that it lists what the dump lists; the platform only draws it.
// A resource the readers refuse is listed with their reason and never
// loaded through the platform.
void LoadResources(const std::wstring& path);

// Every resource of a type in each of its languages, as the readers list it:
// the numbered ones in number order, then the named ones in the order of the
// directory. One stored twice in a language is one item.
std::vector<Item> Items(LPCWSTR type);
// An item's bytes as the readers read them, from the file (the copy they
// read where it is stored twice); as the loader gives them where the
// readers name no place; nullopt when they have gone.
std::optional<std::vector<uint8_t>> Bytes(HMODULE lib, LPCWSTR type, const Item& r);

// Why the readers refuse an item of a numbered type; nullopt when they read
// it (a second copy of an item they read is refused apart, in "refused").
std::optional<std::string> Refusal(LPCWSTR type, const Item& r);
// The refused resources the manifest lists in no other place (string
// blocks, menus, second copies, ...), each {label, reason} with its type,
// identifier and language: its "refused".
Value RefusedValue();
// Refuses every resource the readers read, for this reason: for a file the
// platform's loader refuses, whose resources are then listed, none loaded.
void RefuseAll(const std::string& reason);
// Whether the readers refuse a numbered resource in any of its languages.
bool Refused(LPCWSTR type, WORD id);

// Every string in each of its languages, but those of refused blocks.
Value StringsValue(HMODULE lib);

// One line of progress on standard output, seen at once by whoever reads it.
void Progress(const std::string& line);

// Writes a file whole; throws when it cannot.
void WriteBytes(const std::wstring& path, const void* data, size_t size);
// Writes a value as a JSON file.
void WriteJsonFile(const std::wstring& path, const Value& value);

}  // namespace qorrcja::preview
