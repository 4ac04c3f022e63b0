// The comparison's window (window.h).
#include "tools/dump/window.h"

#include <algorithm>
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

}  // namespace

Window CompareWindow(const std::vector<Item>& old, const std::vector<Item>& now, size_t context)
{
    const size_t shorter = std::min(old.size(), now.size());
    size_t head = 0, tail = 0;
    while (head < shorter && Same(old[head], now[head]))
        ++head;
    while (tail < shorter - head && Same(old[old.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    bool whole = false;
    for (const auto* items : {&old, &now})
        for (const auto& item : *items)
            whole = whole || FactsOf(item).malformed;
    if (!whole) {
        std::unordered_set<std::string> inside;
        for (size_t i = head; i < old.size() - tail; ++i)
            inside.insert(old[i].name);
        for (size_t i = head; i < now.size() - tail; ++i)
            inside.insert(now[i].name);
        for (size_t i = 0; i < old.size() && !whole; ++i)
            whole = (i < head || i >= old.size() - tail) && inside.count(old[i].name);
    }
    if (whole)
        head = tail = 0;

    Window w;
    w.old.assign(old.begin() + head, old.end() - tail);
    w.now.assign(now.begin() + head, now.end() - tail);
    for (size_t i = 0; i < head; ++i)
        w.start += old[i].lines.size();
    // The context before: the last lines of the leading items, latest last.
    for (size_t i = head; i-- > 0 && w.before.size() < context;)
        for (size_t k = old[i].lines.size(); k-- > 0 && w.before.size() < context;)
            w.before.insert(w.before.begin(), Text(old[i].lines[k]));
    for (size_t i = old.size() - tail; i < old.size() && w.after.size() < context; ++i)
        for (size_t k = 0; k < old[i].lines.size() && w.after.size() < context; ++k)
            w.after.push_back(Text(old[i].lines[k]));
    return w;
}

}  // namespace qorrcja::dump
