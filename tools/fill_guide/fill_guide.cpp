// Writes the fill guide, the component author's reference of what goes into
// the library's templates, from the fill map (components/fill_map_data.cpp),
// which this program is built with for the build machine:
//
//   fill_guide OUT.html INCLUDE_DIR RESOURCES_DIR VERSION
//
// Names of the strings inside a run of numbers come from the public headers
// under INCLUDE_DIR; the window class of each filled control from its line in
// the dialog's block of the resource scripts under RESOURCES_DIR. An entry
// whose name, template or control cannot be found there stops the build with
// a line naming it, so the guide never states a control the library lacks.
#include "components/fill_map_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qorrcja::fill_data;

namespace {

std::vector<std::string> Lines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (item.is_regular_file() && item.path().extension() == extension)
            files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The string names of the public headers by number (#define IDS_NAME 123).
std::map<unsigned, std::string> StringNames(const fs::path& include)
{
    static const std::regex define(R"(^#define\s+(IDS_\w+)\s+(\d+)\b)");
    std::map<unsigned, std::string> names;
    for (const fs::path& header : FilesUnder(include, ".h")) {
        for (const std::string& line : Lines(header)) {
            std::smatch m;
            if (std::regex_search(line, m, define))
                names.emplace(static_cast<unsigned>(std::stoul(m[2])), m[1]);
        }
    }
    return names;
}

// Each dialog block of the resource scripts (NAME DIALOG[EX] ... END): its
// control lines.
std::map<std::string, std::vector<std::string>> DialogBlocks(const fs::path& resources)
{
    static const std::regex head(R"(^(\w+)\s+DIALOG(EX)?\b)");
    std::map<std::string, std::vector<std::string>> blocks;
    for (const fs::path& script : FilesUnder(resources, ".rc")) {
        std::vector<std::string>* block = nullptr;
        for (const std::string& line : Lines(script)) {
            std::smatch m;
            if (block == nullptr && std::regex_search(line, m, head)) {
                block = &blocks[m[1]];
            } else if (block != nullptr && line.rfind("END", 0) == 0) {
                block = nullptr;
            } else if (block != nullptr) {
                block->push_back(line);
            }
        }
    }
    return blocks;
}

// The comma-separated fields of a control statement after its keyword,
// quoted texts kept whole.
std::vector<std::string> Fields(const std::string& rest)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : rest) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
            continue;
        }
        fields.back() += c;
    }
    for (std::string& f : fields) {
        f.erase(0, f.find_first_not_of(" \t"));
        f.erase(f.find_last_not_of(" \t") + 1);
    }
    return fields;
}

// The window class of control `name` in dialog `dialog`, with the resource
// script's keyword where it names a predefined class.
std::string ControlClass(const std::map<std::string, std::vector<std::string>>& blocks, const Id& dialog,
                         const Id& control)
{
    static const std::map<std::string, std::string> predefined{
        {"LTEXT", "Static"},         {"CTEXT", "Static"},          {"RTEXT", "Static"},
        {"ICON", "Static"},          {"COMBOBOX", "ComboBox"},     {"LISTBOX", "ListBox"},
        {"EDITTEXT", "Edit"},        {"PUSHBUTTON", "Button"},     {"DEFPUSHBUTTON", "Button"},
        {"GROUPBOX", "Button"},      {"AUTOCHECKBOX", "Button"},   {"AUTORADIOBUTTON", "Button"},
        {"CHECKBOX", "Button"},      {"RADIOBUTTON", "Button"},    {"SCROLLBAR", "ScrollBar"},
    };
    auto block = blocks.find(dialog.name);
    if (block == blocks.end())
        throw std::runtime_error(std::string("no dialog ") + dialog.name + " in the resource scripts");
    for (const std::string& line : block->second) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest = line.substr(line.find(keyword) + keyword.size());
        std::vector<std::string> fields = Fields(rest);
        auto at = std::find(fields.begin(), fields.end(), control.name);
        if (at == fields.end())
            continue;
        // The styles that change what a filled control shows.
        std::string notable;
        static const std::regex styles(R"(\b(SS_BITMAP|SS_ICON|BS_BITMAP|BS_ICON|CBS_SORT|LBS_SORT|LVS_REPORT|LVS_SORTASCENDING)\b)");
        for (auto f = at + 1; f != fields.end(); ++f) {
            for (std::sregex_iterator m(f->begin(), f->end(), styles), end; m != end; ++m)
                notable += ", " + (*m)[1].str();
        }
        if (keyword == "CONTROL") {
            if (at + 1 == fields.end())
                break;
            std::string cls = *(at + 1);
            cls.erase(std::remove(cls.begin(), cls.end(), '"'), cls.end());
            return notable.empty() ? cls : cls + " (" + notable.substr(2) + ")";
        }
        auto known = predefined.find(keyword);
        if (known != predefined.end())
            return known->second + " (" + keyword + notable + ")";
        return keyword + notable;
    }
    throw std::runtime_error(std::string("no control ") + control.name + " in dialog " + dialog.name);
}

std::string Html(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Named(const Id& id)
{
    return "<code>" + Html(id.name) + "</code> (" + std::to_string(id.number) + ")";
}

// Every string of the runs, named, in order.
std::vector<std::string> NamedStrings(const std::vector<Run>& runs, const std::map<unsigned, std::string>& names)
{
    std::vector<std::string> out;
    for (const Run& run : runs) {
        if (run.first.number == run.last.number) {
            out.push_back(Named(run.first));
            continue;
        }
        for (unsigned n : run.Numbers()) {
            auto name = names.find(n);
            if (name == names.end())
                throw std::runtime_error("string " + std::to_string(n) + " of the run from " + run.first.name +
                                         " has no name in the public headers");
            out.push_back(Named(Id{n, name->second.c_str()}));
        }
    }
    return out;
}

const char* KindText(Kind kind)
{
    switch (kind) {
    case Kind::Page: return "property-sheet page";
    case Kind::Modal: return "modal dialog";
    case Kind::Modeless: return "modeless window";
    case Kind::NotShown: return "not shown";
    }
    return "";
}

const char* FormText(Form form)
{
    switch (form) {
    case Form::ComboItems: return "items, <code>CB_ADDSTRING</code> (<code>CBEM_INSERTITEM</code> in a ComboBoxEx32), in this order; the first item selected";
    case Form::ListBoxItems: return "items, <code>LB_ADDSTRING</code>, in this order";
    case Form::ListViewItems: return "items, <code>LVM_INSERTITEM</code>, in this order";
    case Form::TreeItems: return "top-level items, <code>TVM_INSERTITEM</code>, in this order, each shown by the label after the backslash of its text (\"ValueName\\label\")";
    case Form::Text: return "one text, <code>SetWindowText</code>: the strings joined in this order, the samples in place of the placeholders";
    }
    return "";
}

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
    static const std::regex define(R"(^#define\s+(IDD_\w+)\s+\d+\b)");
    std::set<std::string> declared, mapped;
    for (const fs::path& header : FilesUnder(include, ".h")) {
        for (const std::string& line : Lines(header)) {
            std::smatch m;
            if (std::regex_search(line, m, define))
                declared.insert(m[1]);
        }
    }
    for (const Template& t : Templates()) {
        if (!mapped.insert(t.dialog.name).second)
            throw std::runtime_error(std::string("template ") + t.dialog.name + " is in the map twice");
        if (declared.count(t.dialog.name) == 0)
            throw std::runtime_error(std::string("template ") + t.dialog.name + " is not in the public headers");
    }
    for (const std::string& name : declared) {
        if (mapped.count(name) == 0)
            throw std::runtime_error("template " + name + " of the public headers is not in the map");
    }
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

void Write(std::ostream& out, const fs::path& include, const fs::path& resources, const std::string& version)
{
    CheckTemplates(include);
    const std::map<unsigned, std::string> names = StringNames(include);
    const auto blocks = DialogBlocks(resources);

    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>qorrcja_.dll " << Html(version) << ": fill guide</title>\n"
        << "<style>body{font-family:sans-serif;max-width:72em;margin:1em auto;padding:0 1em}"
        << "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #aaa;padding:.2em .5em;"
        << "vertical-align:top;text-align:left}ol{margin:0;padding-left:1.6em}code{font-size:95%}</style>\n"
        << "</head>\n<body>\n<h1>qorrcja_.dll " << Html(version) << ": fill guide</h1>\n"
        << "<p>What a component of Kestrix Tools puts into the library's templates at run time. The library "
        << "holds the templates with their fixed texts; every control below is empty in the template and "
        << "is filled by the component with the library's strings and pictures, taken by number from the "
        << "library's instance handle (<code>LoadString</code>, <code>LoadImage</code>). Names are those of "
        << "<code>include/zetdisplaycomres.h</code>. Where the library does not fix a choice (which list "
        << "goes into which box, the values a text shows), the choice is said beside it; the samples are "
        << "values that stand for what the component takes from the system.</p>\n"
        << "<h2 id=\"magenta\">Pictures on magenta</h2>\n"
        << "<p>The page pictures are drawn on magenta (255, 0, 255), which stands for the page behind them: "
        << "a component shows each bitmap named here with that colour replaced by the face colour of the "
        << "page (<code>GetSysColor(COLOR_3DFACE)</code>). The background is the colour of the top-left "
        << "pixel; it is replaced only when it is magenta, so pictures drawn on a colour of their own (the "
        << "maker's logo) are shown as stored. The bitmaps are paletted: change the colour table entry of "
        << "that pixel before creating the bitmap (<code>CreateDIBitmap</code> from the resource's bytes). "
        << "A bitmap loaded as it is with <code>LoadImage</code> shows a magenta block. Icons carry their own "
        << "transparency and are loaded with <code>LoadImage</code>.</p>\n";

    out << "<h2 id=\"templates\">Templates</h2>\n<table>\n<tr><th>Template</th><th>Kind</th><th>How the suite "
        << "shows it</th></tr>\n";
    for (const Template& t : Templates()) {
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
        if (t.choices != nullptr)
            out << "<p>" << Html(t.choices) << "</p>\n";

        std::vector<Entry> entries;
        for (const Entry& e : Entries()) {
            if (e.dialog.number == t.dialog.number)
                entries.push_back(e);
        }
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
                const std::string cls = ControlClass(blocks, t.dialog, e.control);
                const bool sorts = cls.find("CBS_SORT") != std::string::npos || cls.find("LBS_SORT") != std::string::npos ||
                                   cls.find("LVS_SORTASCENDING") != std::string::npos;
                out << "<tr><td>" << Named(e.control) << "</td><td>" << Html(cls) << "</td><td>" << FormText(e.form)
                    << (sorts ? "; the control sorts its items, so it shows them in its own order" : "") << "</td><td>" << List(NamedStrings(e.strings, names))
                    << "</td><td>" << (e.details.empty() ? "" : List(NamedStrings(e.details, names)))
                    << "</td><td>" << (samples.empty() ? "" : List(samples)) << "</td><td>"
                    << (e.choice != nullptr ? Html(e.choice) : "") << "</td></tr>\n";
            }
            out << "</table>\n";
        }
        if (!headings.empty()) {
            out << "<table>\n<tr><th>Control</th><th>Class</th><th>Column headings or tabs, in order</th></tr>\n";
            for (const Headings& h : headings) {
                out << "<tr><td>" << Named(h.control) << "</td><td>" << Html(ControlClass(blocks, t.dialog, h.control))
                    << "</td><td>" << List(NamedStrings(h.strings, names)) << "</td></tr>\n";
            }
            out << "</table>\n<p>A report view takes one column per heading (<code>LVM_INSERTCOLUMN</code>), "
                << "sharing its width; a report view without headings still needs one column, as wide as the "
                << "list, to show its items. A tab control takes one tab per string (<code>TCM_INSERTITEM</code>).</p>\n";
        }
        if (!pictures.empty()) {
            out << "<table>\n<tr><th>Control</th><th>Class</th><th>Picture</th><th>Set with</th></tr>\n";
            for (const Picture& p : pictures) {
                std::string cls = ControlClass(blocks, t.dialog, p.control);
                bool button = cls.rfind("Button", 0) == 0;
                bool bitmap = p.type == PictureType::Bitmap;
                out << "<tr><td>" << Named(p.control) << "</td><td>" << Html(cls) << "</td><td>"
                    << (bitmap ? "bitmap " : "icon ") << Named(p.image)
                    << (bitmap ? ", on the page's face colour where it is drawn on <a href=\"#magenta\">magenta</a>"
                               : (button ? ", at the small icon size (SM_CXSMICON)" : ", at its own size"))
                    << "</td><td><code>" << (button ? "BM_SETIMAGE" : "STM_SETIMAGE") << "</code>, "
                    << (bitmap ? "IMAGE_BITMAP" : "IMAGE_ICON") << "</td></tr>\n";
            }
            out << "</table>\n<p>A picture control or button does not free the image it is given: load icons "
                << "shared (<code>LR_SHARED</code>) and keep each made bitmap for the life of the process.</p>\n";
        }
    }
    out << "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: fill_guide OUT.html INCLUDE_DIR RESOURCES_DIR VERSION\n";
        return 2;
    }
    try {
        std::ostringstream text;
        Write(text, argv[2], argv[3], argv[4]);
        std::ofstream out(argv[1], std::ios::binary);
        out << text.str();
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "fill_guide: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
