// The table of fonts and sheet captions by language, the face of a
// template replaced in a copy of its bytes, and the glyph coverage of a
// text in a font and the fonts linked behind it, as the font draws it.
#include "tools/preview/script_fonts.h"

#include "components/hosting.h"
#include "components/module_resources.h"
#include "text/utf.h"

#include <commctrl.h>

#include <cstring>
#include <cwctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qorrcja::preview {

namespace {

// One line of the table: a language masked equal to `langid` takes `text`.
struct ByLanguage {
    WORD langid = 0, mask = 0;
    std::wstring text;
};

struct Table {
    std::vector<ByLanguage> faces, captions;
};

Table& TheTable()
{
    static Table table;
    return table;
}

const ByLanguage* Find(const std::vector<ByLanguage>& rows, WORD lang)
{
    for (const ByLanguage& r : rows)
        if ((lang & r.mask) == r.langid)
            return &r;
    return nullptr;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// A character's glyph as the font draws it, its linked fonts included:
// the metrics and the bitmap, which for a character no font has are those
// of the font's missing-glyph box.
std::vector<uint8_t> Drawn(HDC dc, UINT c)
{
    static const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    DWORD size = GetGlyphOutlineW(dc, c, GGO_BITMAP, &metrics, 0, nullptr, &identity);
    std::vector<uint8_t> drawn(sizeof metrics + (size == GDI_ERROR ? 0 : size));
    if (size != GDI_ERROR && size > 0)
        GetGlyphOutlineW(dc, c, GGO_BITMAP, &metrics, size, drawn.data() + sizeof metrics, &identity);
    memcpy(drawn.data(), &metrics, sizeof metrics);
    return drawn;
}

// Whether a text holds a right-to-left letter, which makes its paired
// punctuation drawn mirrored.
bool RightToLeft(const std::wstring& text)
{
    for (wchar_t c : text)
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC))
            return true;
    return false;
}

// Whether a character is of a script the platform shapes or reorders
// (right-to-left and complex scripts), whose glyphs come from the face
// alone, never from a linked font.
bool Shaped(wchar_t c)
{
    return (c >= 0x0590 && c <= 0x0DFF) || (c >= 0x0E00 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
           (c >= 0x1780 && c <= 0x17FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Whether a text holds a Thai or Lao letter: such a text is drawn from the
// face alone, its marks and Latin letters too.
bool FromFaceAlone(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c >= 0x0E00 && c <= 0x0EFF)
            return true;
    return false;
}

// The mirror of a paired punctuation mark, or 0.
wchar_t Mirror(wchar_t c)
{
    static const wchar_t pairs[] = L"()<>[]{}\u00AB\u00BB\u2039\u203A";
    for (size_t i = 0; pairs[i] != 0; ++i)
        if (pairs[i] == c)
            return pairs[i ^ 1];
    return 0;
}

// The face a window's font resolves to.
std::wstring ResolvedFace(const LOGFONTW& font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT h = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, h);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(h);
    DeleteDC(dc);
    return face;
}

// The face of the caption font the prefix keeps. A caption font set and not
// saved is seen under Wine by every process of the same server that reads
// the setting after it, and stays after the process that set it ends: the
// parts of one rendering and the renderers of a warm preview would take
// one another's faces for the prefix's own.
std::wstring SavedCaptionFace()
{
    LOGFONTW lf{};
    DWORD size = sizeof lf;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"CaptionFont",
                     RRF_RT_REG_BINARY, nullptr, &lf, &size) != ERROR_SUCCESS ||
        size != sizeof lf)
        return L"";
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return lf.lfFaceName;
}

// The platform's sheet template in a language: of the templates of the
// module whose dialog procedure runs the sheet, the one in that language
// (else in another of its sublanguages) with a tab and every button the
// sheet has.
std::optional<DialogTemplate> SheetTemplate(HWND sheet, WORD lang, const std::vector<int>& buttons)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(sheet, DWLP_DLGPROC)), &module))
        return std::nullopt;
    std::optional<DialogTemplate> best;
    bool exact = false;
    for (const ResourceName& r : ResourceNames(module, RT_DIALOG)) {
        if (PRIMARYLANGID(r.lang) != PRIMARYLANGID(lang) || (exact && r.lang != lang))
            continue;
        auto bytes = RawResource(module, RT_DIALOG, r.id, r.lang);
        if (!bytes)
            continue;
        auto t = ParseDialog(*bytes);
        if (!t)
            continue;
        bool tab = false, all = true;
        for (const ControlTemplate& c : t->controls)
            tab = tab || _wcsicmp(ClassName(c.windowClass).c_str(), WC_TABCONTROLW) == 0;
        for (int id : buttons)
            all = all && t->Control(uint32_t(id)) != nullptr;
        if (tab && all && (!best || r.lang == lang)) {
            best = *t;
            exact = r.lang == lang;
        }
    }
    return best;
}

}  // namespace

void SpeakLanguage(HWND sheet, WORD lang)
{
    if (PRIMARYLANGID(lang) == LANG_NEUTRAL)
        return;
    std::vector<HWND> own;
    std::vector<int> buttons;
    for (HWND h = GetWindow(sheet, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        std::wstring cls = ClassOf(h);
        if (_wcsicmp(cls.c_str(), L"Button") == 0)
            buttons.push_back(GetDlgCtrlID(h));
        if (_wcsicmp(cls.c_str(), L"Button") == 0 || _wcsicmp(cls.c_str(), WC_TABCONTROLW) == 0)
            own.push_back(h);
    }
    if (std::optional<DialogTemplate> t = SheetTemplate(sheet, lang, buttons))
        for (int id : buttons)
            if (!t->Control(uint32_t(id))->text.isOrdinal)
                SetDlgItemTextW(sheet, id, t->Control(uint32_t(id))->text.text.c_str());
    const std::wstring face = FaceFor(lang);
    HFONT current = reinterpret_cast<HFONT>(SendMessageW(sheet, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    if (face.empty() || current == nullptr || GetObjectW(current, sizeof lf, &lf) == 0)
        return;
    LOGFONTW wanted = lf;
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    wanted.lfFaceName[LF_FACESIZE - 1] = 0;
    if (ResolvedFace(wanted) == ResolvedFace(lf))
        return;
    // Kept for the process: the sheet and its controls use it while they live.
    static std::vector<HFONT> fonts;
    fonts.push_back(CreateFontIndirectW(&wanted));
    for (HWND h : own)
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.back()), TRUE);
}

CaptionFace::CaptionFace(WORD lang)
{
    old_.cbSize = sizeof old_;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof old_, &old_, 0))
        return;
    // What this process draws captions with now may be the face another
    // renderer set (see SavedCaptionFace): the caption takes the language's
    // face, else the prefix's own, and is given the prefix's own back.
    const LOGFONTW current = old_.lfCaptionFont;
    std::wstring face = FaceFor(lang);
    const std::wstring saved = SavedCaptionFace();
    if (!saved.empty()) {
        wcsncpy(old_.lfCaptionFont.lfFaceName, saved.c_str(), LF_FACESIZE - 1);
        old_.lfCaptionFont.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    NONCLIENTMETRICSW metrics = old_;
    if (!face.empty()) {
        wcsncpy(metrics.lfCaptionFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        metrics.lfCaptionFont.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    if (ResolvedFace(metrics.lfCaptionFont) == ResolvedFace(current))
        return;
    changed_ = SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

CaptionFace::~CaptionFace()
{
    if (changed_)
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof old_, &old_, 0);
}

void LoadScriptFonts(const std::wstring& path)
{
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes)
        throw std::runtime_error("cannot read the font table " + Utf8(path));
    Table table;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> f = Fields(line);
        if (f.size() == 4 && (f[0] == "font" || f[0] == "caption")) {
            ByLanguage row{WORD(std::stoul(f[1], nullptr, 16)), WORD(std::stoul(f[2], nullptr, 16)), Wide(f[3])};
            (f[0] == "font" ? table.faces : table.captions).push_back(row);
        } else {
            throw std::runtime_error("font table " + Utf8(path) + " line " + std::to_string(number) +
                                     ": not a font or caption line");
        }
    }
    TheTable() = table;
}

std::wstring FaceFor(WORD lang)
{
    if (PRIMARYLANGID(lang) == LANG_NEUTRAL)
        return L"";
    const ByLanguage* row = Find(TheTable().faces, lang);
    return row ? row->text : L"";
}

std::optional<std::wstring> SheetCaptionFor(WORD lang)
{
    const ByLanguage* row = Find(TheTable().captions, lang);
    if (row == nullptr)
        return std::nullopt;
    return row->text;
}

std::vector<uint8_t> InFace(const std::vector<uint8_t>& bytes, const DialogTemplate& t, const std::wstring& face)
{
    if (!(t.style & kTemplateSetFont) || t.faceEnd == 0 || t.face == face || t.faceEnd > bytes.size())
        return bytes;
    // The controls start on the first 4-byte boundary after the face; they
    // keep their alignment when moved by a multiple of 4.
    const size_t controls = std::min(bytes.size(), (t.faceEnd + 3) & ~size_t(3));
    std::vector<uint8_t> copy(bytes.begin(), bytes.begin() + t.faceAt);
    for (wchar_t c : face.substr(0, LF_FACESIZE - 1))
        copy.insert(copy.end(), {uint8_t(c & 0xFF), uint8_t(c >> 8)});
    copy.insert(copy.end(), {0, 0});
    while (copy.size() % 4 != 0 && controls < bytes.size())
        copy.push_back(0);
    copy.insert(copy.end(), bytes.begin() + controls, bytes.end());
    return copy;
}

std::wstring MissingGlyphs(const LOGFONTW& font, const std::wstring& text)
{
    std::wstring found;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT h = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, h);
    // A noncharacter, which no font draws but as its box.
    const std::vector<uint8_t> box = Drawn(dc, 0xFFFF);
    // A mirrored mark in a right-to-left text and a letter of a shaped
    // script are drawn from the face itself, without its linked fonts.
    const bool mirrored = RightToLeft(text), alone = FromFaceAlone(text);
    for (wchar_t c : text) {
        // Blanks, controls, format characters and surrogates (which the
        // query cannot take alone) are left out.
        if (iswspace(c) || c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF ||
            found.find(c) != std::wstring::npos)
            continue;
        const wchar_t own = Shaped(c) || alone ? c : mirrored ? Mirror(c) : 0;
        WORD glyph = 0;
        if (Drawn(dc, c) == box ||
            (own != 0 && GetGlyphIndicesW(dc, &own, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
             glyph == 0xFFFF))
            found += c;
    }
    SelectObject(dc, old);
    DeleteObject(h);
    DeleteDC(dc);
    return found;
}

std::wstring MissingGlyphs(HWND window, const std::wstring& text)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    return MissingGlyphs(lf, text);
}

LOGFONTW CaptionFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfCaptionFont;
}

}  // namespace qorrcja::preview
