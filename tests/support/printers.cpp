// How failed comparisons print the readers' and Windows' types.
#include "support/printers.h"

#include "components/module_resources.h"

void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace qorrcja {

void PrintTo(const SzOrOrd& field, std::ostream* os)
{
    if (field.isOrdinal)
        *os << "#" << field.ordinal;
    else
        *os << "\"" << Utf8(field.text) << "\"";
}

bool operator==(const SzOrOrd& a, const SzOrOrd& b)
{
    return a.isOrdinal == b.isOrdinal && (a.isOrdinal ? a.ordinal == b.ordinal : a.text == b.text);
}

SzOrOrd Named(const std::wstring& name)
{
    SzOrOrd field;
    field.text = name;
    return field;
}

SzOrOrd Ordinal(WORD ordinal)
{
    SzOrOrd field;
    field.isOrdinal = true;
    field.ordinal = ordinal;
    return field;
}

void PrintTo(const Colour& c, std::ostream* os)
{
    *os << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

}  // namespace qorrcja
