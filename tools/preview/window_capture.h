// How the preview shows a template and takes its picture: the dialog
// procedure and hosting it is created with, and the capture of a window
// (with the list it drops) from the screen into a BMP file.
#pragma once

#include "components/hosting.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja::preview {

// The caption of the sheet a page is shown in (--sheet-caption); empty for
// the hosting's own.
std::wstring& SheetCaption();

// How the preview hosts a template given as its bytes, which the caller
// keeps alive while the window lives; a page's sheet takes `sheetCaption`
// unless --sheet-caption names one for every page.
Hosting PreviewHosting(const std::vector<uint8_t>& bytes, const std::wstring& sheetCaption);

// Brings a window to the front at the capture place and lets it paint.
void Settle(HWND window);

// The screen rectangle `r` into a BMP file.
void CaptureScreen(const RECT& r, const std::wstring& path);
// The files the captures wrote since the last call, in the order written.
std::vector<std::wstring> TakeCaptured();
// A window into a BMP file, with a warning when it reaches off the screen.
void Capture(HWND window, const std::wstring& path);

// The screen rectangle of a window and, where it is open, the list it drops.
RECT WithList(HWND window, HWND list);

}  // namespace qorrcja::preview
