#include "support/expected_string.h"

#include "support/library.h"

#include <gtest/gtest.h>

namespace qt {

std::wstring ExpectedString(UINT id)
{
    auto s = StoredString(Library(), id);
    EXPECT_TRUE(s.has_value()) << "string " << id << " is absent";
    return s.value_or(L"");
}

}  // namespace qt
