// Reading the accepted record under tests/snapshot/, and the checks that hold
// the library under test against it.
#include "support/record.h"

#include "components/module_resources.h"
#include "support/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>

namespace qorrcja {

const char* const kRecordAdvice =
    "the record is tests/snapshot/; if the change is meant, accept it with tools/record.sh --accept";

std::vector<std::pair<std::string, std::string>> RecordEntries(const std::string& name)
{
    const std::string path = std::string(QORRCJA_RECORD_DIR) + "\\" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the record file " + path);
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        size_t colon = line.find(": ");
        if (colon == std::string::npos)
            throw std::runtime_error(path + ": a line without \": \": " + line);
        entries.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return entries;
}

std::string RecordValue(const std::string& name, const std::string& key)
{
    for (const auto& [k, v] : RecordEntries(name))
        if (k == key)
            return v;
    return "";
}

std::vector<std::pair<UINT, UINT>> RecordStringRanges()
{
    std::vector<std::pair<UINT, UINT>> runs;
    for (const auto& [key, value] : RecordEntries("catalogue.txt")) {
        if (key != "strings present")
            continue;
        unsigned first = 0, last = 0;
        if (sscanf(value.c_str(), "%u-%u", &first, &last) != 2 || last < first)
            throw std::runtime_error("catalogue.txt: not a run of identifiers: " + value);
        runs.emplace_back(first, last);
    }
    return runs;
}

std::vector<std::pair<UINT, UINT>> RecordStringRanges(const std::vector<std::pair<UINT, UINT>>& owned)
{
    std::vector<std::pair<UINT, UINT>> in;
    for (auto [first, last] : RecordStringRanges())
        for (auto [low, high] : owned)
            if (first <= high && last >= low)
                in.emplace_back(std::max(first, low), std::min(last, high));
    std::sort(in.begin(), in.end());
    return in;
}

std::vector<UINT> RecordStringIds(const std::vector<std::pair<UINT, UINT>>& owned)
{
    std::vector<UINT> ids;
    for (auto [first, last] : RecordStringRanges(owned))
        for (UINT id = first; id <= last; ++id)
            ids.push_back(id);
    return ids;
}

void ExpectStringsWhereTheRecordSays(const std::vector<std::pair<UINT, UINT>>& owned)
{
    const std::vector<UINT> ids = RecordStringIds(owned);
    ASSERT_FALSE(ids.empty()) << "the record lists no string of the area";
    const std::set<UINT> present(ids.begin(), ids.end());
    for (auto [first, last] : owned)
        for (UINT id = first; id <= last; ++id) {
            bool expected = present.count(id) != 0;
            EXPECT_EQ(expected, StoredString(Library(), id).has_value()) << "string " << id << ": " << kRecordAdvice;
            wchar_t buffer[8];
            EXPECT_EQ(expected, LoadStringW(Library(), id, buffer, 8) > 0) << id;
        }
}

}  // namespace qorrcja
