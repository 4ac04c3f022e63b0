// Strings a test needs present, failing the test where they are absent.
#include "support/expected_string.h"

#include "support/library.h"

#include <gtest/gtest.h>

namespace qorrcja {

std::wstring ExpectedString(HMODULE module, UINT id)
{
    auto s = StoredString(module, id);
    EXPECT_TRUE(s.has_value()) << "string " << id << " is absent";
    return s.value_or(L"");
}

std::wstring ExpectedString(UINT id)
{
    return ExpectedString(Library(), id);
}

}  // namespace qorrcja
