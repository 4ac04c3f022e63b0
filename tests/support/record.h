// The accepted record of the library's content under tests/snapshot/, which
// tools/record.sh --accept writes from the built library: the tests that
// hold the library against a figure read the figure from there.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace qorrcja {

// What a failing check against the record adds to its message.
extern const char* const kRecordAdvice;

// The "key: value" lines of a record file (tests/snapshot/NAME), in file
// order, without its comment lines. Throws naming the file when it cannot
// be read.
std::vector<std::pair<std::string, std::string>> RecordEntries(const std::string& name);

// The value of the one line of a record file with this key; empty when the
// record has no such line.
std::string RecordValue(const std::string& name, const std::string& key);

// The runs of string identifiers the record gives as present
// ("strings present: FIRST-LAST" in catalogue.txt), in order.
std::vector<std::pair<UINT, UINT>> RecordStringRanges();

// Those runs cut to the ranges an area owns, so that an area's test takes
// its strings from the record rather than a list of today's identifiers.
std::vector<std::pair<UINT, UINT>> RecordStringRanges(const std::vector<std::pair<UINT, UINT>>& owned);

// The identifiers of those runs, in order.
std::vector<UINT> RecordStringIds(const std::vector<std::pair<UINT, UINT>>& owned);

// Checks that the library under test holds, in the ranges an area owns,
// exactly the strings the record lists there, as the resource and as
// LoadString gives it.
void ExpectStringsWhereTheRecordSays(const std::vector<std::pair<UINT, UINT>>& owned);

}  // namespace qorrcja
