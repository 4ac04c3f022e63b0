// The load-error reporter: tells the user, in a plain message box, that a
// resource library cannot be used.
//
// The library carries no C runtime, so everything here is plain Win32: the
// composition works in fixed stack buffers sized so that every piece fits at
// its own limit, and anything longer is cut at a character boundary of the
// ANSI code page. No state is kept between calls; any thread may report.
#define QORRCJA_BUILDING
#include "zetdisplaycomres.h"

namespace {

// The switch and kind 3's text are the header's, which the loading helper
// uses too: a single key directly under HKEY_CURRENT_USER whose name holds
// the forward slashes (not the path Software\Tessaril\Resources\Options),
// and the file name kind 3 names whatever handles it is given.
const char kOptionsKey[] = ZETDISPLAYCOMRES_OPTIONS_KEY;
const char kNoLoadErrors[] = ZETDISPLAYCOMRES_NO_LOAD_ERRORS;
const char kLoadFailedFile[] = ZETDISPLAYCOMRES_LOAD_FAILED_FILE;

// Built-in English texts, used where the resource library lacks its own.
const char kTextNoVersion[] = "Error - unable to find resource version string in DLL:";
const char kTextBadVersion[] = "Error - incorrect resource version in DLL:";
const char kTextVersionLine[] = "Found version '%s'.  Version '%s' was requested by:";
const char kTextLoadFailed[] = ZETDISPLAYCOMRES_LOAD_FAILED_TEXT;
const char kTextUnexpected[] = "Unexpected error while attempting to load resource DLL:";

// Limits in bytes of the ANSI code page, terminating NUL included.
constexpr int kTextBytes = 256;          // a text from a string table
constexpr int kPathBytes = MAX_PATH;     // a module's file name
constexpr int kRegDataBytes = 256;       // the NoLoadErrors data
constexpr int kTagBytes = 256;           // each version tag, clipped before formatting
constexpr int kVersionLineBytes = 1024;  // all that wsprintfA ever writes
// Room for every piece at its limit: text, LF, path, LF LF, version line, LF, path.
constexpr int kMessageBytes =
    kTextBytes + 1 + kPathBytes + 2 + kVersionLineBytes + 1 + kPathBytes;

// Length of the longest prefix of s, at most max bytes, that ends on a
// character boundary of the ANSI code page. A lead byte counts only together
// with its trail byte: one whose trail byte is missing (the text ends there)
// or lies past max is dropped, never kept alone, since a lone lead byte would
// take the byte after it (a line feed, a quote) into one character. Bytes at
// or past max are never read, so s may be a buffer that a platform call
// filled without a NUL.
//
// IsDBCSLeadByte answers for the process's ANSI code page, the one that
// GetModuleFileNameA, LoadStringA and MessageBoxA convert with, on Windows
// and under Wine alike, and it looks at one byte at a time. CharNextA and
// CharNextExA walk a NUL-terminated text and would step over a limit that
// falls between a lead and its trail byte, so they do not fit a cut at a limit.
int ClipLength(const char* s, int max)
{
    int n = 0;
    while (n < max && s[n] != '\0') {
        if (IsDBCSLeadByte(static_cast<BYTE>(s[n]))) {
            if (n + 1 >= max || s[n + 1] == '\0')
                break;
            n += 2;
        } else {
            ++n;
        }
    }
    return n;
}

// A bounded text buffer: appends never run past its capacity.
class Text {
public:
    Text(char* buf, int capacity) : buf_(buf), cap_(capacity), len_(0) { buf_[0] = '\0'; }

    void Append(const char* s)
    {
        int n = ClipLength(s, cap_ - 1 - len_);
        for (int i = 0; i < n; ++i)
            buf_[len_ + i] = s[i];
        len_ += n;
        buf_[len_] = '\0';
    }

    // Appends a text of the string table of module, or fallback when module
    // is null or lacks the text.
    void AppendResourceText(HMODULE module, UINT id, const char* fallback)
    {
        if (module != nullptr && Room() >= kTextBytes) {
            int n = LoadStringA(module, id, buf_ + len_, kTextBytes);
            if (n > 0) {
                Settle(n < kTextBytes ? n : kTextBytes - 1);
                return;
            }
            buf_[len_] = '\0';
        }
        Append(fallback);
    }

    // Appends module's file name (empty when it cannot be had).
    void AppendModuleName(HMODULE module)
    {
        if (Room() < kPathBytes)
            return;
        DWORD n = GetModuleFileNameA(module, buf_ + len_, kPathBytes);
        // A name that fills the buffer may come without its NUL; the NUL then
        // goes over its last byte, and a lead byte that loses its trail byte
        // to it is dropped, so the line feed after the name stays its own.
        Settle(n < static_cast<DWORD>(kPathBytes) ? static_cast<int>(n) : kPathBytes - 1);
    }

    const char* Str() const { return buf_; }

private:
    int Room() const { return cap_ - len_; }

    // Takes in at most n bytes that a platform call wrote at the end, cut at
    // a character boundary and terminated.
    void Settle(int n)
    {
        buf_[len_ + n] = '\0';
        len_ += ClipLength(buf_ + len_, n);
        buf_[len_] = '\0';
    }

    char* buf_;
    int cap_;
    int len_;
};

// True when the user has switched reports off: NoLoadErrors reads back as
// anything but the text "0". The header's ZetDisplayComResReportsSwitchedOff,
// which the loading helper uses, is the same rule; this copy stays because
// calling that one changes the library's code layout, and both are tested
// against the one table of values.
__attribute__((noinline)) bool ReportsSwitchedOff()
{
    HKEY key;
    if (RegOpenKeyA(HKEY_CURRENT_USER, kOptionsKey, &key) != ERROR_SUCCESS)
        return false;
    BYTE data[kRegDataBytes];
    DWORD size = sizeof data;
    LONG rc = RegQueryValueExA(key, kNoLoadErrors, nullptr, nullptr, data, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return false;  // no such value, or more data than the buffer holds
    if (size > sizeof data)
        size = sizeof data;
    // The data as text ends at its first NUL or at the length returned.
    bool keepsOn = size >= 1 && data[0] == '0' && (size == 1 || data[1] == '\0');
    return !keepsOn;
}

// True when fmt is safe to hand to wsprintfA with two string arguments: its
// only conversions are exactly two plain %s (%% aside).
bool IsTwoStringFormat(const char* fmt)
{
    int strings = 0;
    for (const char* p = fmt; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        if (*p != 's')
            return false;
        ++strings;
    }
    return strings == 2;
}

// Appends kind 2's version line: text 102 (or its English built-in) with the
// found tag first and the requested tag second.
__attribute__((noinline)) void AppendVersionLine(Text& message, HMODULE resourceModule,
                                                 const char* found, const char* requested)
{
    char format[kTextBytes];
    Text fmt(format, sizeof format);
    fmt.AppendResourceText(resourceModule, IDS_LOADERR_VERSION_LINE, kTextVersionLine);
    const char* used = IsTwoStringFormat(fmt.Str()) ? fmt.Str() : kTextVersionLine;

    char foundTag[kTagBytes];
    char requestedTag[kTagBytes];
    Text foundText(foundTag, sizeof foundTag);
    Text requestedText(requestedTag, sizeof requestedTag);
    foundText.Append(found != nullptr ? found : "");
    requestedText.Append(requested != nullptr ? requested : "");

    char line[kVersionLineBytes];
    line[0] = '\0';
    wsprintfA(line, used, foundText.Str(), requestedText.Str());
    line[kVersionLineBytes - 1] = '\0';
    message.Append(line);
}

}  // namespace

extern "C" void WINAPI ZetDisplayComResLoadError(HMODULE resourceModule,
                                                 HMODULE requestingModule,
                                                 LPCSTR caption,
                                                 int kind,
                                                 LPCSTR requestedVersion,
                                                 LPCSTR foundVersion)
{
    if (kind == ComResErrNone)
        return;
    if (ReportsSwitchedOff())
        return;

    char buffer[kMessageBytes];
    Text message(buffer, sizeof buffer);
    if (kind == ComResErrLoadFailed) {
        message.Append(kTextLoadFailed);
        message.Append("\n");
        message.Append(kLoadFailedFile);
    } else {
        if (kind == ComResErrNoVersion)
            message.AppendResourceText(resourceModule, IDS_LOADERR_NO_VERSION, kTextNoVersion);
        else if (kind == ComResErrBadVersion)
            message.AppendResourceText(resourceModule, IDS_LOADERR_BAD_VERSION, kTextBadVersion);
        else
            message.AppendResourceText(resourceModule, IDS_LOADERR_UNEXPECTED, kTextUnexpected);
        message.Append("\n");
        message.AppendModuleName(resourceModule);
        if (kind == ComResErrBadVersion) {
            message.Append("\n\n");
            AppendVersionLine(message, resourceModule, foundVersion, requestedVersion);
            message.Append("\n");
            message.AppendModuleName(requestingModule);
        }
    }
    MessageBoxA(nullptr, message.Str(), caption != nullptr ? caption : "", MB_OK);
}
