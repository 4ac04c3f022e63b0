// The comparison's windows (window.h).
#include "tools/dump/window.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace qorrcja::dump {

namespace {

bool Same(const Item& a, const Item& b)
{
    if (a.name != b.name || a.lines.size() != b.lines.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].key != b.lines[i].key || a.lines[i].value != b.lines[i].value)
            return false;
    return true;
}

std::string Text(const Line& line) { return line.key + ": " + line.value; }

// Items [from, to) of each side: a window before its context is added.
struct Span {
    size_t oldFrom, oldTo, newFrom, newTo;
};

// The spans that differ in the middle of two lists that differ there, by
// the items both hold, which keep their order; nullopt when a name recurs
// on one side or the shared items are not in one order.
std::optional<std::vector<Span>> Spans(const std::vector<Item>& old, const std::vector<Item>& now, Span middle,
                                       size_t context)
{
    std::unordered_set<std::string> oldNames, newNames;
    for (size_t i = middle.oldFrom; i < middle.oldTo; ++i)
        if (!oldNames.insert(old[i].name).second)
            return std::nullopt;
    for (size_t j = middle.newFrom; j < middle.newTo; ++j)
        if (!newNames.insert(now[j].name).second)
            return std::nullopt;
    std::vector<Span> spans;
    size_t i = middle.oldFrom, j = middle.newFrom;
    // The span being gathered, open from its first differing item.
    std::optional<Span> open;
    size_t equalLines = 0;   // lines of the equal items since the open span's last differing one
    auto differ = [&] {
        if (open && equalLines > 2 * context) {
            spans.push_back(*open);
            open.reset();
        }
        if (!open)
            open = Span{i, i, j, j};
        equalLines = 0;
    };
    while (i < middle.oldTo || j < middle.newTo) {
        if (i < middle.oldTo && j < middle.newTo && old[i].name == now[j].name) {
            if (Same(old[i], now[j])) {
                equalLines += old[i].lines.size();
            } else {
                differ();
                open->oldTo = i + 1;
                open->newTo = j + 1;
            }
            ++i, ++j;
        } else if (i < middle.oldTo && !newNames.count(old[i].name)) {
            differ();
            open->oldTo = ++i;
            open->newTo = j;
        } else if (j < middle.newTo && !oldNames.count(now[j].name)) {
            differ();
            open->oldTo = i;
            open->newTo = ++j;
        } else {
            return std::nullopt;
        }
    }
    if (open)
        spans.push_back(*open);
    return spans;
}

}  // namespace

std::vector<Window> CompareWindows(const std::vector<Item>& old, const std::vector<Item>& now, size_t context)
{
    const size_t shorter = std::min(old.size(), now.size());
    size_t head = 0, tail = 0;
    while (head < shorter && Same(old[head], now[head]))
        ++head;
    while (tail < shorter - head && Same(old[old.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    if (head == old.size() && head == now.size())
        return {};
    const Span whole{0, old.size(), 0, now.size()};
    const Span middle{head, old.size() - tail, head, now.size() - tail};
    bool damaged = false;
    for (const auto* items : {&old, &now})
        for (const auto& item : *items)
            damaged = damaged || FactsOf(item).malformed;
    std::vector<Span> spans{whole};
    if (!damaged) {
        if (auto found = Spans(old, now, middle, context))
            spans = *found;
        else
            spans = {middle};
        // A name inside a window that also names an item outside (on the
        // old side: what is outside is the same on both).
        std::unordered_set<std::string> inside;
        for (const auto& s : spans) {
            for (size_t i = s.oldFrom; i < s.oldTo; ++i)
                inside.insert(old[i].name);
            for (size_t j = s.newFrom; j < s.newTo; ++j)
                inside.insert(now[j].name);
        }
        std::vector<bool> within(old.size(), false);
        for (const auto& s : spans)
            std::fill(within.begin() + s.oldFrom, within.begin() + s.oldTo, true);
        for (size_t i = 0; i < old.size(); ++i)
            if (!within[i] && inside.count(old[i].name)) {
                spans = {whole};
                break;
            }
    }

    // Lines before each item of the old side and of the new side.
    auto starts = [](const std::vector<Item>& items) {
        std::vector<size_t> at(items.size() + 1, 0);
        for (size_t i = 0; i < items.size(); ++i)
            at[i + 1] = at[i] + items[i].lines.size();
        return at;
    };
    const std::vector<size_t> oldAt = starts(old), newAt = starts(now);
    std::vector<Window> windows;
    for (const auto& s : spans) {
        Window w;
        w.oldStart = oldAt[s.oldFrom];
        w.newStart = newAt[s.newFrom];
        w.old.assign(old.begin() + s.oldFrom, old.begin() + s.oldTo);
        w.now.assign(now.begin() + s.newFrom, now.begin() + s.newTo);
        // The context before: the last lines of the items before, latest last.
        for (size_t i = s.oldFrom; i-- > 0 && w.before.size() < context;)
            for (size_t k = old[i].lines.size(); k-- > 0 && w.before.size() < context;)
                w.before.insert(w.before.begin(), Text(old[i].lines[k]));
        for (size_t i = s.oldTo; i < old.size() && w.after.size() < context; ++i)
            for (size_t k = 0; k < old[i].lines.size() && w.after.size() < context; ++k)
                w.after.push_back(Text(old[i].lines[k]));
        windows.push_back(std::move(w));
    }
    return windows;
}

}  // namespace qorrcja::dump
