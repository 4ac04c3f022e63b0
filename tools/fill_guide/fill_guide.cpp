// Writes the fill guide, the component author's reference of what goes into
// the library's templates, from the fill map (components/fill_map_data.cpp),
// which this program is built with for the build machine:
//
//   fill_guide OUT.html INCLUDE_DIR VERSION LIBRARY
//
// Names of the strings inside a run of numbers come from the public headers
// under INCLUDE_DIR; the window class and styles of each control and the
// texts of the strings from the model of the built library LIBRARY
// (tools/dump/model.h), its pictures from the readers. The code of the header's picture functions is quoted from
// INCLUDE_DIR/zetdisplaycomres.h. An entry whose name, template, control,
// string or picture cannot be found stops the build with a line naming it,
// so the guide never states a control the library lacks.
#include "components/fill_forms.h"
#include "components/fill_map_data.h"
#include "reader/dib.h"
#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/resource_types.h"
#include "text/utf.h"
#include "tools/dump/model.h"
#include "tools/artwork/image_files.h"
#include "tools/dump/sha256.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qorrcja::fill_data;

namespace {

// Strips the line ends that HeaderFunction depends on: it looks for lines that are exactly empty
// or exactly "}", and a carriage return left at the end would defeat both tests. A file that
// cannot be opened throws, which main turns into exit code 1; an empty file gives no lines.
std::vector<std::string> Lines(const fs::path& file)
{
    // Binary mode hands over the bytes unchanged on any build machine, so the loop below deals
    // with "\r\n" itself rather than leaving it to the platform's text mode.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // getline takes off only "\n". One "\r" before it goes here, and the empty() test must
        // come first because back() on an empty string is undefined.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The regular files below `dir`, at any depth, whose extension equals `extension`. The dot is part
// of it (".h") and case counts. A directory that does not exist makes the iterator throw.
std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.is_regular_file() && item.path().extension() == extension)
            files.push_back(item.path());
    }
    // Directory iteration has no fixed order. Sorting makes the result the same on every machine,
    // which matters to StringNames: there the first header to name a number wins.
    std::sort(files.begin(), files.end());
    return files;
}

// The string names of the public headers by number (#define IDS_NAME 123).
std::map<unsigned, std::string> StringNames(const fs::path& include)
{
    // The name is group 1, the number group 2. Only plain decimal values match: for 0x10 the
    // digits stop at 0, and the x after it is no word boundary, so the line is passed over. An
    // indented #define is passed over too, because of the ^.
    static const std::regex define(R"(^#define\s+(IDS_\w+)\s+(\d+)\b)");
    // When two names share a number, emplace keeps the first in the order of the sorted headers
    // and of the lines in each.
    std::map<unsigned, std::string> names;
    for (const fs::path& header : FilesUnder(include, ".h")) {
        for (const std::string& line : Lines(header)) {
            // The groups point into `line`, so they have to be copied out before the loop moves
            // on, as emplace does when it builds the name.
            std::smatch m;
            if (std::regex_search(line, m, define))
                names.emplace(static_cast<unsigned>(std::stoul(m[2])), m[1]);
        }
    }
    return names;
}

// Every text the guide places, escaped so that it stays text in an element
// and in an attribute of either quote.
std::string Html(const std::string& text)
{
    // One pass over the source characters, building a new string: replacing in place, one
    // character after another, could escape the ampersands of entities already written. UTF-8 text
    // passes through untouched, since the bytes of its multi-byte characters are all above the
    // ASCII range tested here.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// What the guide takes from the built library: its strings (Japanese, and
// the tag in English) and its dialogs' controls from the model, its bitmaps
// as the readers read the file.
struct Library {
    // Keyed by the string's own number, not by that of the resource block that holds it, so an Id
    // from the map finds its text directly.
    std::map<unsigned, std::wstring> strings;
    // Each dialog's controls (the model's fields) by the dialog's number.
    std::map<unsigned, std::vector<qorrcja::dump::Value>> controls;
    // The resource bytes by bitmap number, still without the file header a BMP file starts with;
    // PictureImage adds that when it embeds one.
    std::map<unsigned, std::vector<uint8_t>> bitmaps;
};

// Reads the file once and goes over its bytes twice: through the dump's model for strings and
// controls, then through the resource directory for the raw bitmaps. Resources known by a name
// instead of a number are left out of all three maps, since the lookups go by number.
Library ReadLibrary(const fs::path& path)
{
    using qorrcja::dump::Value;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Library library;
    // The references taken in the loop point into this value, so it must stay alive until the loop
    // is done. What the guide needs later is put into the library's own maps.
    const Value model = qorrcja::dump::ModelValue(file);
    for (const Value& r : model.Find("resources")->elements()) {
        // Each resource of the model is expected to have a type, an id and fields: these three
        // lookups are dereferenced without a test, unlike "strings" and "controls" below, which
        // may be absent.
        const Value& type = *r.Find("type");
        const Value& id = *r.Find("id");
        const Value& fields = *r.Find("fields");
        // Has to come before number() is asked for below: a type or id may also be a name, which
        // has no number to compare or to use as a key.
        if (type.kind() != Value::Kind::Number || id.kind() != Value::Kind::Number)
            continue;
        if (type.number() == qorrcja::kRtString && fields.Find("strings")) {
            // One resource holds several strings, each with its own id. emplace keeps the first
            // text met for a number, so a later text with the same number does not replace it.
            for (const Value& string : fields.Find("strings")->elements())
                library.strings.emplace(unsigned(string.Find("id")->number()), string.Find("text")->text());
        } else if (type.number() == qorrcja::kRtDialog && fields.Find("controls")) {
            // Likewise the first dialog met under a number is the one kept.
            library.controls.emplace(unsigned(id.number()), fields.Find("controls")->elements());
        }
    }
    const qorrcja::PeImage pe = qorrcja::ParsePe(file).value();
    for (const qorrcja::ResourceEntry& e : qorrcja::ParseResourceDirectory(file, pe).value().entries) {
        // Entries with a named type or name, and those without a place in the file, are passed
        // over before EntryBytes is called on them. A bitmap dropped here shows up later as the
        // "is not in the library" error of PictureImage.
        if (!e.type.named && !e.name.named && e.fileOffset && e.type.id == qorrcja::kRtBitmap)
            library.bitmaps.emplace(e.name.id, qorrcja::EntryBytes(file, e));
    }
    return library;
}

// Lets the lookup functions reach the library without passing it through every call. They
// dereference it unchecked, so main sets it before it calls Write. It does not own the library,
// which is a local of main's try block and must outlive the writing.
const Library* g_library = nullptr;

// The model's fields of control `control` in dialog `dialog`.
const qorrcja::dump::Value& ControlOf(const Id& dialog, const Id& control)
{
    // The two failures are told apart, a missing dialog and a missing control, so that the build's
    // message says which name in the map to look at.
    auto controls = g_library->controls.find(dialog.number);
    if (controls == g_library->controls.end())
        throw std::runtime_error(std::string("no dialog ") + dialog.name + " in the library");
    // Returns the first control with the number, so where several controls of a dialog share one
    // id, the later ones cannot be reached. The reference points into g_library and is good for as
    // long as the library is.
    for (const auto& c : controls->second)
        if (c.Find("id")->number() == control.number)
            return c;
    throw std::runtime_error(std::string("no control ") + control.name + " in dialog " + dialog.name);
}

// The class name sits one level down, under "className" in the control's "class" field. It is
// converted to UTF-8 here because UserClasses, RegisterFlag and Write compare and print narrow
// strings.
std::string ClassOf(const qorrcja::dump::Value& control)
{
    return qorrcja::Utf8(control.Find("class")->Find("className")->text());
}

// The window classes of USER32, which need no registering.
const std::set<std::string>& UserClasses()
{
    // Compared exactly, case included. A class missing here goes on to RegisterFlag's table, and
    // one in neither stops the build.
    static const std::set<std::string> user{"Button", "Static", "Edit", "ComboBox", "ListBox", "ScrollBar"};
    return user;
}

// The window class of a control with the styles that say what it is: for
// USER32's classes the kind of control (the first name of its low word, as
// "SS_LEFT" or "BS_PUSHBUTTON"), and the styles that change what a filled
// control shows.
std::string ControlClass(const Id& dialog, const Id& control)
{
    const qorrcja::dump::Value& c = ControlOf(dialog, control);
    const std::string cls = ClassOf(c);
    // Looked for in controls of any class, not only USER32's. Write searches the resulting text
    // for the sort styles, so dropping one of the three sort names from this set would also drop
    // its note about sorting from the guide.
    static const std::set<std::string> notable{"SS_BITMAP", "SS_ICON", "BS_BITMAP", "BS_ICON", "CBS_SORT",
                                               "LBS_SORT", "LVS_REPORT", "LVS_SORTASCENDING"};
    std::vector<std::string> names;
    const std::string all = qorrcja::Utf8(c.Find("style")->Find("names")->text());
    // Splits the names at " | ". For "SS_BITMAP | WS_CHILD" the first separator is at 9, so the
    // first name is characters 0 to 8 and the next starts at 12. The last name ends at the size,
    // 20, which moves `at` to 23 and ends the loop. An empty text gives no names.
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find(" | ", at);
        if (end == std::string::npos)
            end = all.size();
        names.push_back(all.substr(at, end - at));
        at = end + 3;
    }
    std::vector<std::string> shown;
    // Only the first name that is neither a window style, nor leftover bits in hex, nor the "0" of
    // an empty word is taken as the kind. Common controls are left out: for them only the notable
    // styles below are shown.
    if (UserClasses().count(cls) != 0) {
        for (const std::string& n : names) {
            if (n.rfind("WS_", 0) != 0 && n.rfind("0x", 0) != 0 && n != "0") {
                shown.push_back(n);
                break;
            }
        }
    }
    // The find keeps a style from being listed twice when it is also the kind, as SS_BITMAP can
    // be. Styles of CBS_DROPDOWNLIST, CBS_SORT and WS_CHILD on a ComboBox come out as "ComboBox
    // (CBS_DROPDOWNLIST, CBS_SORT)".
    for (const std::string& n : names)
        if (notable.count(n) != 0 && std::find(shown.begin(), shown.end(), n) == shown.end())
            shown.push_back(n);
    std::string text = cls;
    for (size_t i = 0; i < shown.size(); ++i)
        text += (i == 0 ? " (" : ", ") + shown[i];
    // The opening bracket is written with the first style, so the closing one is added only when
    // there was a style.
    return shown.empty() ? text : text + ")";
}

// Returns finished HTML with the name already escaped. Callers put it out as it is; a second pass
// through Html would show the tags as text.
std::string Named(const Id& id)
{
    return "<code>" + Html(id.name) + "</code> (" + std::to_string(id.number) + ")";
}

// A string's name, number and text as the library holds it.
std::string NamedString(const Id& id)
{
    // The number decides which text is found; the name only labels it, in the guide and in the
    // error. Throwing here is what keeps a number without a string out of the guide.
    auto text = g_library->strings.find(id.number);
    if (text == g_library->strings.end())
        throw std::runtime_error("string " + std::to_string(id.number) + " (" + id.name + ") is not in the library");
    // The library's text is UTF-16 and the page is declared as UTF-8, so it is converted before it
    // is escaped.
    return Named(id) + " <q lang=\"ja\">" + Html(qorrcja::Utf8(text->second)) + "</q>";
}

// Standard Base64 with padding, for the style's digest and for the pictures' data: URLs. Empty
// input gives an empty string.
std::string Base64(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read out as four digits of 6 bits. Bytes missing at the end
        // count as zero bits, and "=" stands for each digit they leave empty. A lone 0x4D gives
        // 0x4D0000, whose digits are 19, 16 and two empty ones: "TQ==".
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= bytes[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

// The guide's Content-Security-Policy: no script at all, its one style by
// its digest, its pictures only from data: URLs, nothing fetched.
std::string Policy(const std::string& style)
{
    // The browser hashes the exact text between the style tags, so `style` must be the very string
    // that Write puts there; a single added space or newline would make the browser refuse the
    // style.
    const std::string hex = qorrcja::dump::Sha256Hex(reinterpret_cast<const uint8_t*>(style.data()), style.size());
    std::vector<uint8_t> digest;
    // The policy wants Base64 of the digest's bytes, not of its hex text, so each pair of hex
    // digits is turned back into one byte first: "4d" becomes 77. The 32 bytes then give 44
    // characters, the last of them "=".
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        digest.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return "default-src 'none'; img-src data:; style-src 'sha256-" + Base64(digest) +
           "'; base-uri 'none'; form-action 'none'";
}

// The colour a property-sheet page is painted with where the guide shows
// its picture: white, as Wine and Windows with visual styles paint a page
// (not the face colour of the dialog frame around it).
constexpr uint8_t kPageColour[3] = {255, 255, 255};

// Bitmap `id` as an <img>: a BMP file whose magenta background (the colour
// of the top-left pixel, where it is magenta) is the page's colour, as
// ZetDisplayComResLoadPageBitmap makes it.
std::string PictureImage(const Id& id)
{
    auto bytes = g_library->bitmaps.find(id.number);
    // As with strings and controls, an unknown number stops the build instead of leaving a gap in
    // the page.
    if (bytes == g_library->bitmaps.end())
        throw std::runtime_error(std::string("bitmap ") + id.name + " is not in the library");
    auto dib = qorrcja::ParseDib(bytes->second, false);
    if (!dib)
        throw std::runtime_error(std::string("bitmap ") + id.name + " is no bitmap the readers read");
    // A copy, so that the recolouring below touches only the embedded picture and leaves the
    // library's bytes as they were read.
    std::vector<uint8_t> packed = dib->bytes;
    // Only pictures of 8 bits per pixel or fewer are recoloured, by way of their colour table;
    // deeper ones are shown as stored. Changing the one entry recolours every pixel that uses its
    // index, not just the corner.
    if (dib->bpp <= 8 && dib->At(0, 0) == qorrcja::Colour{255, 0, 255}) {
        // The colour table follows the header as blue, green, red, reserved.
        uint8_t* entry = packed.data() + dib->paletteAt + dib->paletteEntry * dib->Index(0, 0);
        // The page colour is kept as red, green, blue and the table wants blue first, hence the
        // reversed indexes. With white the order makes no difference, but with another kPageColour
        // it would.
        entry[0] = kPageColour[2];
        entry[1] = kPageColour[1];
        entry[2] = kPageColour[0];
    }
    // A bitmap resource has no file header, and a browser needs one to read image/bmp, so
    // BitmapFile builds a whole file from the packed bytes and the offset of the pixels. The whole
    // goes into the src attribute, which the policy's "img-src data:" allows.
    return "<img class=\"picture\" alt=\"" + Html(id.name) + "\" width=\"" + std::to_string(dib->width) +
           "\" height=\"" + std::to_string(dib->rows) + "\" src=\"data:image/bmp;base64," +
           Base64(qorrcja::BitmapFile(packed, uint32_t(dib->pixels))) + "\">";
}

// The text of the header from the comment before `static ... name(` to the
// function's closing brace.
std::string HeaderFunction(const fs::path& include, const std::string& name)
{
    // Quoting the header itself keeps the guide's code the same as what a component compiles. It
    // relies on the header's layout: "static" at the start of a line, the name and its bracket on
    // that same line, and the closing brace alone in the first column.
    std::vector<std::string> lines = Lines(include / "zetdisplaycomres.h");
    for (size_t i = 0; i < lines.size(); ++i) {
        // The space before the name and the bracket after it make the match exact, so a function
        // whose name merely contains this one is not taken for it.
        if (lines[i].rfind("static ", 0) != 0 || lines[i].find(" " + name + "(") == std::string::npos)
            continue;
        // The comment above it runs up to the blank line before it.
        size_t first = i;
        // Walks up while the line above has text. With a blank line at index 10, a comment at 11
        // to 13 and the function at 14, `first` ends at 11. At the top of the file it stops at 0.
        while (first > 0 && !lines[first - 1].empty())
            --first;
        std::string out;
        for (size_t j = first; j < lines.size(); ++j) {
            out += lines[j] + "\n";
            // Braces of inner blocks are indented and so do not end the quote. The j > i test
            // keeps a line of the comment above from ending it.
            if (j > i && lines[j] == "}")
                return out;
        }
    }
    throw std::runtime_error("no function " + name + " in zetdisplaycomres.h");
}

// The InitCommonControlsEx flag that registers a common-control class of the
// templates; the classes of USER32 (Button, Static, ...) need none.
std::string RegisterFlag(const std::string& cls)
{
    // A class that a template starts to use must be added here or to UserClasses; until then the
    // build stops at the throw below, so the guide cannot leave out a class that needs
    // registering.
    static const std::map<std::string, std::string> flags{
        {"SysListView32", "ICC_LISTVIEW_CLASSES"}, {"SysTreeView32", "ICC_TREEVIEW_CLASSES"},
        {"SysTabControl32", "ICC_TAB_CLASSES"},    {"msctls_trackbar32", "ICC_BAR_CLASSES"},
        {"ComboBoxEx32", "ICC_USEREX_CLASSES"},    {"msctls_progress32", "ICC_PROGRESS_CLASS"},
        {"msctls_updown32", "ICC_UPDOWN_CLASS"},   {"SysDateTimePick32", "ICC_DATE_CLASSES"},
        {"SysIPAddress32", "ICC_INTERNET_CLASSES"}, {"msctls_hotkey32", "ICC_HOTKEY_CLASS"},
        {"SysAnimate32", "ICC_ANIMATE_CLASS"},     {"SysLink", "ICC_LINK_CLASS"},
    };
    // The empty string means that nothing needs registering, and ClassesToRegister takes it so. An
    // unknown class is an error, not an empty string.
    if (UserClasses().count(cls) != 0)
        return "";
    auto flag = flags.find(cls);
    if (flag == flags.end())
        throw std::runtime_error("no InitCommonControlsEx flag known for the class " + cls + " of the templates");
    return flag->second;
}

// The classes of the controls of template `dialog` that need registering,
// each with the flag that registers it.
std::map<std::string, std::string> ClassesToRegister(const Id& dialog)
{
    // Keyed by class, so ten edit boxes and two list views give a single entry, that of
    // SysListView32. An empty map means the template needs only USER32's classes.
    std::map<std::string, std::string> out;
    auto controls = g_library->controls.find(dialog.number);
    if (controls == g_library->controls.end())
        throw std::runtime_error(std::string("no dialog ") + dialog.name + " in the library");
    for (const auto& c : controls->second) {
        // Goes through all controls of the template, also those the map does not fill: the dialog
        // manager has to create every one of them.
        const std::string cls = ClassOf(c);
        const std::string flag = RegisterFlag(cls);
        if (!flag.empty())
            out.emplace(cls, flag);
    }
    return out;
}

// Every string of the runs, named, in order.
std::vector<std::string> NamedStrings(const std::vector<Run>& runs, const std::map<unsigned, std::string>& names)
{
    // Each item is the finished HTML of NamedString, ready for List. Both checks, that the string
    // has a public name and that the library holds it, throw.
    std::vector<std::string> out;
    for (const Run& run : runs) {
        // A run of one string has its name in the map already, so the public headers are not
        // asked.
        if (run.first.number == run.last.number) {
            out.push_back(NamedString(run.first));
            continue;
        }
        // The map names just the two ends of a longer run. The names in between come from the
        // headers, and a number without one stops the build.
        for (unsigned n : run.Numbers()) {
            auto name = names.find(n);
            if (name == names.end())
                throw std::runtime_error("string " + std::to_string(n) + " of the run from " + run.first.name +
                                         " has no name in the public headers");
            // The Id borrows the characters of the name in `names`, which outlives the call.
            out.push_back(NamedString(Id{n, name->second.c_str()}));
        }
    }
    return out;
}

const char* KindText(Kind kind)
{
    // There is no default, so that a compiler can warn when a new Kind has no case. The return
    // after the switch serves a value outside the named ones.
    switch (kind) {
    case Kind::Page: return "property-sheet page";
    case Kind::Modal: return "modal dialog";
    case Kind::Modeless: return "modeless window";
    case Kind::NotShown: return "not shown";
    }
    return "";
}

// Items go in as HTML and are not escaped, so callers escape them first. No items still give an
// empty list element, which is why Write tests the optional lists before it calls this.
std::string List(const std::vector<std::string>& items)
{
    std::string out = "<ol>";
    for (const std::string& item : items)
        out += "<li>" + item + "</li>";
    return out + "</ol>";
}

// The map must name every template of the public headers once, and fill
// only templates it names.
void CheckTemplates(const fs::path& include)
{
    // Here only the name is captured, since the check compares names. The same limits hold as for
    // the strings: no indentation and a decimal number.
    static const std::regex define(R"(^#define\s+(IDD_\w+)\s+\d+\b)");
    std::set<std::string> declared, mapped;
    for (const fs::path& header : FilesUnder(include, ".h")) {
        for (const std::string& line : Lines(header)) {
            std::smatch m;
            if (std::regex_search(line, m, define))
                declared.insert(m[1]);
        }
    }
    // Inserting into `mapped` finds duplicates in the same step, as insert reports whether the
    // name was new. After this loop every mapped name is known to be declared.
    for (const Template& t : Templates()) {
        if (!mapped.insert(t.dialog.name).second)
            throw std::runtime_error(std::string("template ") + t.dialog.name + " is in the map twice");
        if (declared.count(t.dialog.name) == 0)
            throw std::runtime_error(std::string("template ") + t.dialog.name + " is not in the public headers");
    }
    // The other direction: a template added to the headers but forgotten in the map stops the
    // build here, even when the component has nothing to fill in it.
    for (const std::string& name : declared) {
        if (mapped.count(name) == 0)
            throw std::runtime_error("template " + name + " of the public headers is not in the map");
    }
    // Has to run after `mapped` is complete. Without it an entry for an unlisted dialog would
    // vanish silently, because Write reaches entries only through the templates it goes over.
    auto check = [&mapped](const Id& dialog) {
        if (mapped.count(dialog.name) == 0)
            throw std::runtime_error(std::string("the map fills ") + dialog.name + ", which it does not list");
    };
    for (const Entry& e : Entries())
        check(e.dialog);
    for (const Headings& h : HeadingsList())
        check(h.dialog);
    for (const Picture& p : Pictures())
        check(p.dialog);
}

// "ICC_A | ICC_B (for ClassA, ClassB)" or what stands for none.
std::string RegisterText(const std::map<std::string, std::string>& classes)
{
    if (classes.empty())
        return "nothing: its controls are USER32's own classes";
    // A set, so a flag shared by several classes is written once. Its order is that of the flags'
    // names, not of the classes: ComboBoxEx32 and SysListView32 give "ICC_LISTVIEW_CLASSES |
    // ICC_USEREX_CLASSES (for ComboBoxEx32, SysListView32)".
    std::set<std::string> flags;
    std::string names;
    for (const auto& [cls, flag] : classes) {
        flags.insert(flag);
        names += (names.empty() ? "" : ", ") + cls;
    }
    std::string out;
    for (const std::string& flag : flags)
        out += (out.empty() ? "" : " | ") + flag;
    return "<code>" + out + "</code> (for " + Html(names) + ")";
}

// The flags alone, as a C expression: the page sample assigns it to dwICC. That is why an empty
// map gives "0" here, where RegisterText gives a sentence.
std::string Flags(const std::map<std::string, std::string>& classes)
{
    std::set<std::string> flags;
    for (const auto& entry : classes)
        flags.insert(entry.second);
    std::string out;
    for (const std::string& flag : flags)
        out += (out.empty() ? "" : " | ") + flag;
    return out.empty() ? "0" : out;
}

// One page from loading the library to freeing it, in C against the
// header, with the LCD page's names from the map: its sorted box, the
// selection restored, its picture.
void WritePageSample(std::ostream& out)
{
    // Keeps the address of an element, as do the two searches below, so the lists must stay in
    // place until the sample is written.
    const Template* page = nullptr;
    for (const Template& t : Templates()) {
        if (std::string(t.dialog.name) == "IDD_LCD_PAGE")
            page = &t;
    }
    // The sample fills its box with a plain loop from the first string to the last, so only an
    // entry with a single run and no numbers left out of it will do. If several entries fit, the
    // last one in the map is used.
    const Entry* modes = nullptr;
    for (const Entry& e : Entries()) {
        if (page != nullptr && e.dialog.number == page->dialog.number && e.form == Form::ComboItems &&
            e.strings.size() == 1 && e.strings[0].absent.empty())
            modes = &e;
    }
    // Must be a bitmap: the sample sets it with IMAGE_BITMAP through the header's bitmap function,
    // which would not suit an icon.
    const Picture* picture = nullptr;
    for (const Picture& p : Pictures()) {
        if (page != nullptr && p.dialog.number == page->dialog.number && p.type == PictureType::Bitmap)
            picture = &p;
    }
    // Tested before any of the three pointers is used. A change of the map that takes away the
    // page, its list or its picture therefore stops the build instead of leaving the sample half
    // written.
    if (page == nullptr || modes == nullptr || picture == nullptr)
        throw std::runtime_error("the map has no LCD page with a list of one run and a picture for the sample");
    // Taken from the template in the library, so the sample's dwICC follows when a control of
    // another class is added to the page.
    const std::string flags = Flags(ClassesToRegister(page->dialog));
    const std::string first = modes->strings[0].first.name, last = modes->strings[0].last.name;
    // The C code is gathered as plain text first and escaped once as a whole when it is put into
    // the page, so the lines below can use <, & and quotes as C needs them.
    std::ostringstream code;
    // The names put in from the map are used as C identifiers, so they have to be the macros of
    // the header that the sample includes. The texts between them are fixed and must go on
    // compiling as C89, which the page promises to its readers.
    code << "#include <windows.h>\n#include <commctrl.h>\n#include <prsht.h>\n\n#include \"zetdisplaycomres.h\"\n\n"
         << "static HBITMAP g_picture; /* the page's picture, freed after the sheet */\n"
         << "static UINT g_mode = " << first << "; /* the current setting, as its string */\n\n"
         << "static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)\n{\n"
         << "    (void)wParam;\n"
         << "    if (message == WM_INITDIALOG) {\n"
         << "        HMODULE res = (HMODULE)((const PROPSHEETPAGEW*)lParam)->lParam;\n"
         << "        HWND box = GetDlgItem(page, " << modes->control.name << ");\n"
         << "        WCHAR text[256];\n        UINT id;\n        LRESULT at, count;\n"
         << "        for (id = " << first << "; id <= " << last << "; ++id) {\n"
         << "            if (LoadStringW(res, id, text, 256) <= 0)\n                continue;\n"
         << "            /* The box may sort (CBS_SORT): keep each item's string as its data. */\n"
         << "            at = SendMessageW(box, CB_ADDSTRING, 0, (LPARAM)text);\n"
         << "            SendMessageW(box, CB_SETITEMDATA, (WPARAM)at, (LPARAM)id);\n        }\n"
         << "        /* The current setting is found by its data, not by the order of adding. */\n"
         << "        count = SendMessageW(box, CB_GETCOUNT, 0, 0);\n"
         << "        for (at = 0; at < count; ++at) {\n"
         << "            if ((UINT)SendMessageW(box, CB_GETITEMDATA, (WPARAM)at, 0) == g_mode)\n"
         << "                SendMessageW(box, CB_SETCURSEL, (WPARAM)at, 0);\n        }\n"
         << "        SetWindowLongPtrW(page, DWLP_USER, (LONG_PTR)res);\n"
         << "        return TRUE;\n    }\n"
         << "    /* The picture once the sheet has set the page up and its colour is known. */\n"
         << "    if (message == WM_NOTIFY && ((const NMHDR*)lParam)->code == PSN_SETACTIVE && g_picture == NULL) {\n"
         << "        HMODULE res = (HMODULE)GetWindowLongPtrW(page, DWLP_USER);\n"
         << "        HWND picture = GetDlgItem(page, " << picture->control.name << ");\n"
         << "        g_picture = ZetDisplayComResLoadPageBitmap(res, " << picture->image.name
         << ", ZetDisplayComResPageColour(picture));\n"
         << "        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)g_picture);\n"
         << "        SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);\n"
         << "        return TRUE;\n    }\n    return FALSE;\n}\n\n"
         << "void ShowPage(HWND owner)\n{\n"
         << "    INITCOMMONCONTROLSEX classes;\n    PROPSHEETPAGEW page;\n    PROPSHEETHEADERW sheet;\n"
         << "    HPROPSHEETPAGE pages[1];\n"
         << "    HMODULE res = ZetDisplayComResLoadLibrary(\"qorrcja_.dll\", ZETDISPLAYCOMRES_VERSION_TAG,\n"
         << "                                              GetModuleHandleA(NULL), \"Display properties\");\n"
         << "    if (res == NULL)\n        return; /* the user has been told */\n"
         << "    classes.dwSize = sizeof classes;\n    classes.dwICC = " << flags << ";\n"
         << "    InitCommonControlsEx(&classes);\n\n"
         << "    ZeroMemory(&page, sizeof page);\n    page.dwSize = sizeof page;\n    page.dwFlags = PSP_DEFAULT;\n"
         << "    page.hInstance = res;\n    page.pszTemplate = MAKEINTRESOURCEW(" << page->dialog.name << ");\n"
         << "    page.pfnDlgProc = PageProc;\n    page.lParam = (LPARAM)res;\n"
         << "    pages[0] = CreatePropertySheetPageW(&page);\n\n"
         << "    ZeroMemory(&sheet, sizeof sheet);\n    sheet.dwSize = sizeof sheet;\n"
         << "    sheet.dwFlags = PSH_NOAPPLYNOW;\n    sheet.hwndParent = owner;\n    sheet.hInstance = res;\n"
         << "    sheet.pszCaption = L\"Display properties\";\n    sheet.nPages = 1;\n    sheet.phpage = pages;\n"
         << "    PropertySheetW(&sheet);\n\n"
         << "    if (g_picture != NULL)\n        DeleteObject(g_picture);\n    FreeLibrary(res);\n}\n";
    out << "<h2 id=\"page\">A page, step by step</h2>\n"
        << "<p>The " << Named(page->dialog) << " in a property sheet of its own: the library loaded and its tag "
        << "checked by the header's helper, the common-control classes of the template registered, the page "
        << "created with the library as its instance, filled in <code>WM_INITDIALOG</code> with the wide calls "
        << "(its list of a sorted box, the current setting selected by its item), its picture set on the page's "
        << "colour when the page is first shown (<code>PSN_SETACTIVE</code>: in <code>WM_INITDIALOG</code> a "
        << "themed page still answers with the face colour), and the library freed after the sheet has closed, when nothing shows its resources. "
        << "Plain C (C89); link <code>comctl32</code> and <code>gdi32</code> (the MSVC-ABI toolchain links them "
        << "itself).</p>\n"
        << "<pre><code class=\"sample\">" << Html(code.str()) << "</code></pre>\n";
}

// Fixed text that looks nothing up, so no check of the build covers it: when the header's helpers
// change which calls they make, this table has to be changed by hand.
void WriteCalls(std::ostream& out)
{
    out << "<h2 id=\"calls\">ANSI and wide calls</h2>\n"
        << "<p>The library stores its strings and templates as UTF-16. The wide calls hand them over as they "
        << "are, on any system; an ANSI call converts them through the process's ANSI code page, in which "
        << "the Japanese texts exist only where it is 932 (elsewhere they become question marks).</p>\n"
        << "<table>\n<tr><th>Calls</th><th>Texts</th><th>Use</th></tr>\n"
        << "<tr><td><code>LoadStringW</code>, <code>SetWindowTextW</code>, <code>SetDlgItemTextW</code>; "
        << "<code>SendMessageW</code> with <code>CB_ADDSTRING</code>, <code>LB_ADDSTRING</code>, "
        << "<code>LVM_INSERTITEMW</code>, <code>LVM_SETITEMTEXTW</code>, <code>LVM_INSERTCOLUMNW</code>, "
        << "<code>TVM_INSERTITEMW</code>, <code>TCM_INSERTITEMW</code>, <code>CBEM_INSERTITEMW</code>; "
        << "<code>CreatePropertySheetPageW</code>, <code>PropertySheetW</code>, <code>DialogBoxParamW</code>, "
        << "<code>CreateDialogParamW</code></td><td>wide (UTF-16)</td><td>every text a page or dialog shows: "
        << "the Japanese texts come out right whatever the system's code page</td></tr>\n"
        << "<tr><td><code>LoadStringA</code>, <code>SendMessageA</code>, <code>SetWindowTextA</code> and the "
        << "other A forms</td><td>ANSI</td><td>only where the ANSI code page is 932; otherwise question "
        << "marks</td></tr>\n"
        << "<tr><td><code>ZetDisplayComResLoadError</code>, <code>ZetDisplayComResLoadLibrary</code> "
        << "(<code>LoadLibraryA</code>, <code>LoadStringA</code> of the ASCII tag), and their message box "
        << "(<code>MessageBoxA</code>)</td><td>ANSI</td><td>the file name and caption are ANSI; the "
        << "Japanese texts of kinds 1 and 2 show only where the ANSI code page is 932 (kind 3's text is "
        << "English)</td></tr>\n</table>\n";
}

// Joins the classes of all templates, so the flags it gives serve a component that shows every one
// of them. As each control's class passes through RegisterFlag here, a class without a known flag
// stops the build wherever it is used.
void WriteClasses(std::ostream& out)
{
    std::map<std::string, std::string> all;
    for (const Template& t : Templates()) {
        // insert ignores a class that is there already, and nothing is lost by that: a class has
        // the same flag in every template.
        for (const auto& entry : ClassesToRegister(t.dialog))
            all.insert(entry);
    }
    out << "<h2 id=\"classes\">Classes to register</h2>\n"
        << "<p>A template whose control is of a common-control class is created only when that class is "
        << "registered: call <code>InitCommonControlsEx</code> first, with the flags of the classes it holds "
        << "(each template's section names them). Otherwise the dialog manager fails to create the "
        << "control and with it the page or dialog. For every template of the library: "
        << "<code>" << Flags(all) << "</code>.</p>\n<table>\n<tr><th>Class</th><th>Flag</th></tr>\n";
    for (const auto& [cls, flag] : all)
        out << "<tr><td>" << Html(cls) << "</td><td><code>" << flag << "</code></td></tr>\n";
    out << "</table>\n";
}

// Target of the "#sorted" links that Write puts beside sorting controls. Also fixed text, so its
// id and those links must be changed together.
void WriteSorted(std::ostream& out)
{
    out << "<h2 id=\"sorted\">Sorted lists and the selection</h2>\n"
        << "<p>A combo box or list box with <code>CBS_SORT</code> or <code>LBS_SORT</code> puts each item "
        << "where it sorts (as <code>CompareString</code> orders texts, without regard to case): "
        << "<code>CB_ADDSTRING</code> returns that position, and positions do not follow the order in which "
        << "the strings were added. A component that restores a setting therefore finds its item by what it "
        << "is, never by the position of adding: keep the string's number as the item's data "
        << "(<code>CB_SETITEMDATA</code>) and select the item whose data matches (<code>CB_GETITEMDATA</code>, "
        << "<code>CB_SETCURSEL</code>), or look it up by its text (<code>CB_FINDSTRINGEXACT</code>); and read "
        << "the user's choice back the same way. Position 0 is the item shown first, not the first one "
        << "added.</p>\n<p>An extended combo box (ComboBoxEx32) does not take <code>CBS_SORT</code>: it "
        << "keeps the order of insertion, so its positions are those of adding; a component that wants "
        << "them sorted inserts them sorted.</p>\n";
}

// Puts the whole page into `out`, from the checks to the closing tag. A failed lookup throws
// halfway through, so `out` should be something that can be thrown away, as the string stream in
// main is.
void Write(std::ostream& out, const fs::path& include, const std::string& version)
{
    // Comes before anything is written: the loops below go by the map's templates, and only this
    // check ensures that the list is complete and free of duplicates.
    CheckTemplates(include);
    const std::map<unsigned, std::string> names = StringNames(include);

    // Written unescaped between the style tags, because a browser does not decode entities there
    // and the digest in the policy is taken over these exact characters.
    static const std::string style =
        "body{font-family:sans-serif;max-width:72em;margin:1em auto;padding:0 1em}"
        "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #aaa;padding:.2em .5em;"
        "vertical-align:top;text-align:left}ol{margin:0;padding-left:1.6em}code{font-size:95%}"
        "pre{background:#f4f4f4;padding:.5em;overflow-x:auto}.page{background:#fff;padding:8px;"
        "display:inline-block;border:1px solid #ccc}.picture{display:block}";
    // The policy stands before the style, since a policy in a meta element governs only what
    // follows it. Its single quotes are escaped for the attribute, and the browser turns them back
    // before it reads the policy.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\"" << Html(Policy(style)) << "\">\n"
        << "<title>qorrcja_.dll " << Html(version) << ": fill guide</title>\n"
        << "<style>" << style << "</style>\n"
        << "</head>\n<body>\n<h1>qorrcja_.dll " << Html(version) << ": fill guide</h1>\n"
        << "<p>What a component of Kestrix Tools puts into the library's templates at run time. The library "
        << "holds the templates with their fixed texts; every control below is empty in the template and "
        << "is filled by the component with the library's strings and pictures, taken by number from the "
        << "library's instance handle (<code>LoadString</code>, <code>LoadImage</code>). Names are those of "
        << "<code>include/zetdisplaycomres.h</code>. Where the library does not fix a choice (which list "
        << "goes into which box, the values a text shows), the choice is said beside it; the samples are "
        << "values that stand for what the component takes from the system.</p>\n"
        << "<p><a href=\"#page\">A page, step by step</a> &middot; <a href=\"#calls\">ANSI and wide calls</a> "
        << "&middot; <a href=\"#classes\">Classes to register</a> &middot; <a href=\"#sorted\">Sorted lists and "
        << "the selection</a> &middot; <a href=\"#magenta\">Pictures on magenta</a> &middot; <a "
        << "href=\"#templates\">Templates</a></p>\n";

    WritePageSample(out);
    WriteCalls(out);
    WriteClasses(out);
    WriteSorted(out);

    // The two functions at the end of this part are looked up by name in the header, so renaming
    // either there stops the build until the name is changed here too.
    out << "<h2 id=\"magenta\">Pictures on magenta</h2>\n"
        << "<p>The page pictures are drawn on magenta (255, 0, 255), which stands for the page behind them: "
        << "a component shows each bitmap named here with that colour replaced by the colour the page paints "
        << "behind the picture control. That is the page's own colour, not always the face colour "
        << "(<code>COLOR_3DFACE</code>): Wine and Windows with visual styles paint a property-sheet page "
        << "white while the dialog frame around it has the face colour, so a picture recoloured to the face "
        << "colour shows a grey block on the page. The background is the colour of the top-left "
        << "pixel; it is replaced only when it is magenta, so pictures drawn on a colour of their own (the "
        << "maker's logo) are shown as stored. The bitmaps are paletted: the colour table entry of that "
        << "pixel changes in a copy of the resource's bytes before the bitmap is made. "
        << "A bitmap loaded as it is with <code>LoadImage</code> shows a magenta block. Icons carry their own "
        << "transparency and are loaded with <code>LoadImage</code>.</p>\n"
        << "<p>The header has both steps, static inline C (no C runtime): the page's colour behind a control, "
        << "then the bitmap on it.</p>\n<pre><code>" << Html(HeaderFunction(include, "ZetDisplayComResPageColour"))
        << "\n" << Html(HeaderFunction(include, "ZetDisplayComResLoadPageBitmap")) << "</code></pre>\n";

    out << "<h2 id=\"templates\">Templates</h2>\n<table>\n<tr><th>Template</th><th>Kind</th><th>How the suite "
        << "shows it</th></tr>\n";
    for (const Template& t : Templates()) {
        // The link's target is "t" and the dialog's number, and the section headings below build
        // their ids the same way; the two have to agree.
        out << "<tr><td><a href=\"#t" << t.dialog.number << "\">" << Named(t.dialog) << "</a></td><td>"
            << KindText(t.kind) << "</td><td>" << Html(t.shown) << "</td></tr>\n";
    }
    out << "</table>\n<p>A property-sheet page is created with <code>CreatePropertySheetPage</code> "
        << "(<code>PSP_DEFAULT</code>, <code>hInstance</code> the library, <code>pszTemplate</code> the "
        << "number); its caption is the tab label. A modal dialog is shown with <code>DialogBoxParam</code>, "
        << "a modeless window with <code>CreateDialogParam</code>, both with the library as the instance. "
        << "Each is filled in its <code>WM_INITDIALOG</code>.</p>\n";

    for (const Template& t : Templates()) {
        out << "<h2 id=\"t" << t.dialog.number << "\">" << Named(t.dialog) << "</h2>\n<p><b>Kind:</b> "
            << KindText(t.kind) << ". <b>Shown:</b> " << Html(t.shown) << ".</p>\n";
        // `choices` may be null, which means there is nothing to say. It is tested first because
        // Html takes a std::string, and making one from a null pointer is undefined.
        if (t.choices != nullptr)
            out << "<p>" << Html(t.choices) << "</p>\n";
        // Also asks the library for the dialog, so a template that is in the map and the headers
        // but not in the library stops the build, even if nothing fills it.
        out << "<p><b>Register first</b> (<a href=\"#classes\"><code>InitCommonControlsEx</code></a>): "
            << RegisterText(ClassesToRegister(t.dialog)) << ".</p>\n";

        std::vector<Entry> entries;
        for (const Entry& e : Entries()) {
            if (e.dialog.number == t.dialog.number)
                entries.push_back(e);
        }
        // Orders the rows by control number. The sort is stable so that several entries for one
        // control stay in the order the map gives them.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.control.number < b.control.number; });
        std::vector<Headings> headings;
        for (const Headings& h : HeadingsList()) {
            if (h.dialog.number == t.dialog.number)
                headings.push_back(h);
        }
        std::vector<Picture> pictures;
        for (const Picture& p : Pictures()) {
            if (p.dialog.number == t.dialog.number)
                pictures.push_back(p);
        }
        // Says so outright, so that a reader can tell an empty template from a forgotten one, then
        // goes on to the next template.
        if (entries.empty() && headings.empty() && pictures.empty()) {
            out << "<p>No control of it takes the library's strings or pictures at run time.</p>\n";
            continue;
        }

        if (!entries.empty()) {
            out << "<table>\n<tr><th>Control</th><th>Class</th><th>Filled with</th><th>Strings</th>"
                << "<th>Second column</th><th>Samples</th><th>Left to the component</th></tr>\n";
            for (const Entry& e : entries) {
                std::vector<std::string> samples;
                for (const char* s : e.samples)
                    samples.push_back("<code>" + Html(s) + "</code>");
                // Throws when the template lacks the control, so each row of the table describes a
                // control the library really has.
                const std::string cls = ControlClass(t.dialog, e.control);
                // An extended combo box does not take CBS_SORT: it keeps the
                // order of insertion.
                const bool extended = cls.rfind("ComboBoxEx32", 0) == 0;
                // Works on the text ControlClass made. "ComboBox (CBS_DROPDOWNLIST, CBS_SORT)"
                // sorts; "ComboBoxEx32 (CBS_SORT)" does not and gets the second note below
                // instead, because the style is there but has no effect.
                const bool sorts = !extended && (cls.find("CBS_SORT") != std::string::npos ||
                                                 cls.find("LBS_SORT") != std::string::npos ||
                                                 cls.find("LVS_SORTASCENDING") != std::string::npos);
                const char* order = sorts ? "; the control sorts its items, so it shows them in its own order (<a href=\"#sorted\">the selection</a>)"
                                    : extended && cls.find("CBS_SORT") != std::string::npos
                                        ? "; an extended combo box ignores CBS_SORT and shows them in this order (<a href=\"#sorted\">the selection</a>)"
                                        : "";
                // The form's guide text and `order` are written unescaped, as `order` holds a
                // link; both must therefore be valid HTML. The three optional lists leave their
                // cells empty when there is nothing to show, and a null `choice` must not reach
                // Html.
                out << "<tr><td>" << Named(e.control) << "</td><td>" << Html(cls) << "</td><td>" << NamesOf(e.form).guide
                    << order << "</td><td>" << List(NamedStrings(e.strings, names))
                    << (e.alternatives.empty() ? ""
                                               : "<p>In other states, one of these in place of the first:</p>" +
                                                     List(NamedStrings(e.alternatives, names)))
                    << "</td><td>" << (e.details.empty() ? "" : List(NamedStrings(e.details, names)))
                    << "</td><td>" << (samples.empty() ? "" : List(samples)) << "</td><td>"
                    << (e.choice != nullptr ? Html(e.choice) : "") << "</td></tr>\n";
            }
            out << "</table>\n";
        }
        // Headings keep the order of the map, since it is the order in which columns or tabs are
        // to be inserted.
        if (!headings.empty()) {
            out << "<table>\n<tr><th>Control</th><th>Class</th><th>Column headings or tabs, in order</th></tr>\n";
            for (const Headings& h : headings) {
                out << "<tr><td>" << Named(h.control) << "</td><td>" << Html(ControlClass(t.dialog, h.control))
                    << "</td><td>" << List(NamedStrings(h.strings, names)) << "</td></tr>\n";
            }
            out << "</table>\n<p>A report view takes one column per heading (<code>LVM_INSERTCOLUMN</code>), "
                << "sharing its width; a report view without headings still needs one column, as wide as the "
                << "list, to show its items. A tab control takes one tab per string (<code>TCM_INSERTITEM</code>).</p>\n";
        }
        if (!pictures.empty()) {
            out << "<table>\n<tr><th>Control</th><th>Class</th><th>Picture</th><th>Set with</th><th>As the page shows it</th></tr>\n";
            for (const Picture& p : pictures) {
                std::string cls = ControlClass(t.dialog, p.control);
                // The class decides the message and the picture's type the image argument,
                // independently of each other: an icon on a "Button (BS_PUSHBUTTON, BS_ICON)"
                // gives BM_SETIMAGE with IMAGE_ICON, a bitmap on a Static STM_SETIMAGE with
                // IMAGE_BITMAP.
                bool button = cls.rfind("Button", 0) == 0;
                bool bitmap = p.type == PictureType::Bitmap;
                // Only bitmaps get a preview in the last column, drawn inside a white box that
                // stands for the page; for an icon the cell stays empty.
                out << "<tr><td>" << Named(p.control) << "</td><td>" << Html(cls) << "</td><td>"
                    << (bitmap ? "bitmap " : "icon ") << Named(p.image)
                    << (bitmap ? ", on the colour the page paints behind it where it is drawn on <a href=\"#magenta\">magenta</a>"
                               : (button ? ", at the small icon size (SM_CXSMICON)" : ", at its own size"))
                    << "</td><td><code>" << (button ? "BM_SETIMAGE" : "STM_SETIMAGE") << "</code>, "
                    << (bitmap ? "IMAGE_BITMAP" : "IMAGE_ICON") << "</td><td>"
                    << (bitmap ? "<div class=\"page\">" + PictureImage(p.image) + "</div>" : "") << "</td></tr>\n";
            }
            out << "</table>\n<p>A picture control or button does not free the image it is given: load icons "
                << "shared (<code>LR_SHARED</code>) and keep each made bitmap while the page shows it "
                << "(<code>DeleteObject</code> after the page is destroyed). A picture is shown here on white, "
                << "the colour Wine and Windows with visual styles paint a page with; a page in the classic style "
                << "is painted with the face colour, which <code>ZetDisplayComResPageColour</code> then gives.</p>\n";
        }
    }
    out << "</body>\n</html>\n";
}

}  // namespace

// Exit codes: 0 when the guide is written, 1 when reading, checking or writing fails, 2 for a
// wrong number of arguments. A build step can rely on any failure being nonzero and named on the
// error stream.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: fill_guide OUT.html INCLUDE_DIR VERSION LIBRARY\n";
        return 2;
    }
    try {
        const Library library = ReadLibrary(argv[4]);
        // Set before Write, whose lookups go through it. The pointer is good only inside this
        // block, because the library is destroyed at its end.
        g_library = &library;
        // The page is made in memory first. Opening the output empties it, so an error in the map
        // must come up before that; an earlier guide then stays as it was.
        std::ostringstream text;
        Write(text, argv[2], argv[3]);
        std::ofstream out(argv[1], std::ios::binary);
        out << text.str();
        // Covers a failed open as well as a failed write: the stream keeps its error state from
        // the constructor on, and flushing forces out buffered bytes so that a full disk is
        // noticed here and not in the destructor, which reports nothing.
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "fill_guide: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
