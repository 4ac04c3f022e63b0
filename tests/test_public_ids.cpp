// The public names of include/zetdisplaycomres.h held against the library:
// every resource and control identifier a component takes by number has a
// name, no resource has two, and every name stands for something the
// library holds.
#include "public_ids.h"
#include "reader/dialog_template.h"
#include "support/library.h"
#include "support/strings.h"
#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qorrcja::EndsWith;
using qorrcja::StartsWith;

// Names of one kind ("IDS_", "IDD_", ...) by value.
std::map<long, std::vector<std::string>> NamesOfKind(const std::string& prefix)
{
    std::map<long, std::vector<std::string>> names;
    for (size_t i = 0; i < kPublicIdCount; ++i) {
        std::string name = kPublicIds[i].name;
        if (StartsWith(name, prefix))
            names[kPublicIds[i].value].push_back(name);
    }
    return names;
}

// A range bound (IDS_COUNTRY_FIRST, ..._LAST) stands for the first or last
// member of a list, which has a name of its own.
bool IsRangeBound(const std::string& name, const std::vector<std::string>& sameValue)
{
    if (!EndsWith(name, "_FIRST") && !EndsWith(name, "_LAST"))
        return false;
    for (const std::string& other : sameValue) {
        if (other != name && !EndsWith(other, "_FIRST") && !EndsWith(other, "_LAST"))
            return true;
    }
    return false;
}

std::set<long> StringIds()
{
    std::set<long> ids;
    for (WORD block : qorrcja::ResourceIds(qorrcja::Library(), RT_STRING)) {
        for (UINT id = (block - 1u) * 16u; id < block * 16u; ++id) {
            if (qorrcja::StoredString(qorrcja::Library(), id))
                ids.insert(id);
        }
    }
    return ids;
}

std::set<long> Ids(LPCWSTR type)
{
    std::set<long> ids;
    for (WORD id : qorrcja::ResourceIds(qorrcja::Library(), type))
        ids.insert(id);
    return ids;
}

// Control identifiers by dialog; -1 is stored as 0xFFFF or 0xFFFFFFFF.
std::map<WORD, std::set<long>> ControlIds()
{
    std::map<WORD, std::set<long>> ids;
    for (WORD dialog : qorrcja::ResourceIds(qorrcja::Library(), RT_DIALOG)) {
        qorrcja::DialogTemplate t = qorrcja::LibraryDialog(dialog);
        for (const qorrcja::ControlTemplate& c : t.controls)
            ids[dialog].insert(c.id == qorrcja::MinusOne(t) ? -1L : static_cast<long>(c.id));
    }
    return ids;
}

struct Kind {
    const char* prefix;
    std::set<long> held;  // what the library holds of this kind
};

std::vector<Kind> ResourceKinds()
{
    return {{"IDS_", StringIds()},
            {"IDD_", Ids(RT_DIALOG)},
            {"IDB_", Ids(RT_BITMAP)},
            {"IDI_", Ids(RT_GROUP_ICON)},
            {"IDCUR_", Ids(RT_GROUP_CURSOR)},
            {"IDV_", Ids(RT_VERSION)}};
}

}  // namespace

TEST(PublicIds, NameEveryResource)
{
    for (const Kind& kind : ResourceKinds()) {
        SCOPED_TRACE(kind.prefix);
        auto names = NamesOfKind(kind.prefix);
        std::vector<long> unnamed;
        for (long id : kind.held) {
            if (names.count(id) == 0)
                unnamed.push_back(id);
        }
        EXPECT_EQ(std::vector<long>{}, unnamed);
    }
}

TEST(PublicIds, GiveEachResourceOneName)
{
    for (const Kind& kind : ResourceKinds()) {
        SCOPED_TRACE(kind.prefix);
        for (const auto& [id, names] : NamesOfKind(kind.prefix)) {
            std::vector<std::string> own;
            for (const std::string& name : names) {
                if (!IsRangeBound(name, names))
                    own.push_back(name);
            }
            EXPECT_EQ(1u, own.size()) << id;
        }
    }
    // Controls of different dialogs share numbers, but -1 has one name.
    EXPECT_EQ(std::vector<std::string>{"IDC_STATIC"}, NamesOfKind("IDC_")[-1]);
}

TEST(PublicIds, NameOnlyWhatTheLibraryHolds)
{
    for (const Kind& kind : ResourceKinds()) {
        SCOPED_TRACE(kind.prefix);
        for (const auto& [id, names] : NamesOfKind(kind.prefix)) {
            // The locale dialog names a bitmap the library lacks; the name
            // says so.
            if (names.front() == "IDB_LOCALE_MISSING")
                EXPECT_EQ(0u, kind.held.count(id));
            else
                EXPECT_EQ(1u, kind.held.count(id)) << names.front();
        }
    }
    std::set<long> controls;
    for (const auto& [dialog, ids] : ControlIds())
        controls.insert(ids.begin(), ids.end());
    for (const auto& [id, names] : NamesOfKind("IDC_"))
        EXPECT_EQ(1u, controls.count(id)) << names.front();
}

TEST(PublicIds, NameEveryControl)
{
    // The platform names the standard answers (IDOK to IDNO).
    const std::set<long> standard = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};
    auto names = NamesOfKind("IDC_");
    for (const auto& [dialog, ids] : ControlIds()) {
        SCOPED_TRACE(dialog);
        std::vector<long> unnamed;
        for (long id : ids) {
            if (names.count(id) == 0 && standard.count(id) == 0)
                unnamed.push_back(id);
        }
        EXPECT_EQ(std::vector<long>{}, unnamed);
    }
}

TEST(PublicIds, TagIsTheLibrarysTag)
{
    EXPECT_EQ(qorrcja::Wide(ZETDISPLAYCOMRES_VERSION_TAG), qorrcja::LoadText(qorrcja::Library(), IDS_RESOURCE_VERSION));
}
