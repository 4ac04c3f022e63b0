// Parser of raw dialog templates in both forms.
#include "reader/dialog_template.h"

#include <stdexcept>

namespace qorrcja {

namespace {

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <typename T>
    T Get()
    {
        Need(sizeof(T));
        T value;
        memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    std::wstring String()
    {
        std::wstring s;
        for (;;) {
            WORD c = Get<WORD>();
            if (c == 0)
                return s;
            s += static_cast<wchar_t>(c);
        }
    }

    SzOrOrd NameOrOrdinal()
    {
        SzOrOrd v;
        Need(2);
        WORD first;
        memcpy(&first, bytes_.data() + pos_, 2);
        if (first == 0xFFFF) {
            pos_ += 2;
            v.isOrdinal = true;
            v.ordinal = Get<WORD>();
        } else {
            v.text = String();
        }
        return v;
    }

    void AlignDword() { pos_ = (pos_ + 3) & ~size_t(3); }
    size_t Pos() const { return pos_; }

private:
    void Need(size_t n)
    {
        if (pos_ + n > bytes_.size())
            throw std::runtime_error("dialog template ends early");
    }

    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

}  // namespace

const ControlTemplate* DialogTemplate::Control(DWORD id) const
{
    for (const auto& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

DialogTemplate ParseDialog(const std::vector<uint8_t>& bytes)
{
    Reader r(bytes);
    DialogTemplate t;
    WORD count = 0;
    if (bytes.size() >= 4 && bytes[2] == 0xFF && bytes[3] == 0xFF) {
        t.extended = true;
        WORD version = r.Get<WORD>();
        r.Get<WORD>();  // signature
        if (version != 1)
            throw std::runtime_error("extended template of unknown version");
        t.helpId = r.Get<DWORD>();
        t.exStyle = r.Get<DWORD>();
        t.style = r.Get<DWORD>();
    } else {
        t.style = r.Get<DWORD>();
        t.exStyle = r.Get<DWORD>();
    }
    count = r.Get<WORD>();
    t.x = r.Get<short>();
    t.y = r.Get<short>();
    t.cx = r.Get<short>();
    t.cy = r.Get<short>();
    t.menu = r.NameOrOrdinal();
    t.windowClass = r.NameOrOrdinal();
    t.caption = r.String();
    if (t.style & (DS_SETFONT | DS_SHELLFONT)) {
        t.pointSize = r.Get<WORD>();
        if (t.extended) {
            t.weight = r.Get<WORD>();
            t.italic = r.Get<BYTE>();
            t.charset = r.Get<BYTE>();
        }
        t.face = r.String();
    }
    for (WORD i = 0; i < count; ++i) {
        r.AlignDword();
        ControlTemplate c;
        if (t.extended) {
            c.helpId = r.Get<DWORD>();
            c.exStyle = r.Get<DWORD>();
            c.style = r.Get<DWORD>();
        } else {
            c.style = r.Get<DWORD>();
            c.exStyle = r.Get<DWORD>();
        }
        c.x = r.Get<short>();
        c.y = r.Get<short>();
        c.cx = r.Get<short>();
        c.cy = r.Get<short>();
        c.id = t.extended ? r.Get<DWORD>() : r.Get<WORD>();
        c.windowClass = r.NameOrOrdinal();
        c.text = r.NameOrOrdinal();
        c.extraBytes = r.Get<WORD>();
        for (WORD k = 0; k < c.extraBytes; ++k)
            r.Get<BYTE>();
        t.controls.push_back(c);
    }
    t.bytesParsed = r.Pos();
    return t;
}

std::wstring ClassName(const SzOrOrd& windowClass)
{
    if (!windowClass.isOrdinal)
        return windowClass.text;
    static const wchar_t* const names[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    WORD o = windowClass.ordinal;
    return o >= kButton && o <= kComboBox ? names[o - kButton] : L"#" + std::to_wstring(o);
}

}  // namespace qorrcja
