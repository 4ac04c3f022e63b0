// The fonts the preview draws each language's dialogs with, and the caption
// of the sheet a page in each language is shown in: the table of the
// suite's languages and scripts (tools/lib/languages.toml), which
// `languages.py fonts` writes and --fonts names. Also which characters of a
// text no preview font has, as the glyph findings report.
#pragma once

#include "reader/dialog_template.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja::preview {

// Reads the table; throws naming the line that is wrong.
void LoadScriptFonts(const std::wstring& path);

// The face a dialog in `lang` is drawn with; empty to keep the template's
// (a neutral language, or no table).
std::wstring FaceFor(WORD lang);

// The caption of the sheet a page in `lang` is shown in, where the table
// has that language's word.
std::optional<std::wstring> SheetCaptionFor(WORD lang);

// A sheet's own controls (its buttons and its tab) in the language of its
// page: the buttons' words from the platform's own sheet template in that
// language, where it has one, and the language's face.
void SpeakLanguage(HWND sheet, WORD lang);

// The frame's caption font in a language's face (the prefix's own for a
// language without one) while the object lives, as that language's system
// draws captions; the setting is not saved, and is the prefix's own again
// once the object ends.
class CaptionFace {
public:
    explicit CaptionFace(WORD lang);
    ~CaptionFace();
    CaptionFace(const CaptionFace&) = delete;
    CaptionFace& operator=(const CaptionFace&) = delete;

private:
    bool changed_ = false;
    NONCLIENTMETRICSW old_{};
};

// A template's bytes with its font face replaced by `face`; the bytes as
// they are for a template without a font or in that face already.
std::vector<uint8_t> InFace(const std::vector<uint8_t>& bytes, const DialogTemplate& t, const std::wstring& face);

// The characters of `text` (blanks and controls aside) that neither the
// font nor any font linked behind it has (drawn as the font's box), in
// order, once each.
std::wstring MissingGlyphs(const LOGFONTW& font, const std::wstring& text);
// The same for the font a window draws its text with.
std::wstring MissingGlyphs(HWND window, const std::wstring& text);
// The font the frame draws captions with.
LOGFONTW CaptionFont();

}  // namespace qorrcja::preview
