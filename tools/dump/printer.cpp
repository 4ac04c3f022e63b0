// The printer's styles: the text written line by line as the readers state
// their facts, the items gathered from the same lines, and the JSON
// written one member (and one resource) at a time.
#include "tools/dump/printer.h"

#include "text/utf.h"
#include "tools/dump/model_json.h"

#include <cstdio>

namespace qorrcja::dump {

namespace {

// The hex widths are minimums, not limits: 0x1FF as Hex2 gives "1FF". The cast keeps the low 32
// bits, so -1 gives "FFFFFFFF" in each hex form.
std::string NumberText(int64_t v, Digits digits)
{
    char s[24];
    switch (digits) {
    case Digits::Decimal: return std::to_string(v);
    case Digits::Hex2: snprintf(s, sizeof s, "%02X", static_cast<unsigned>(v)); return s;
    case Digits::Hex4: snprintf(s, sizeof s, "%04X", static_cast<unsigned>(v)); return s;
    case Digits::Hex8: snprintf(s, sizeof s, "%08X", static_cast<unsigned>(v)); return s;
    case Digits::Char: return Quoted(std::wstring(1, static_cast<wchar_t>(v)));
    }
    return std::to_string(v);
}

// A text as it stands in a key: as UTF-8, or quoted when it holds a
// character that would break the line (only damaged files have them).
std::string BareText(const std::wstring& text)
{
    // Control characters, DEL and surrogate values force the quoted form; other non-ASCII letters
    // stay bare.
    for (wchar_t c : text)
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
            return Quoted(text);
    return Utf8(text);
}

// Stricter than the wide overload: a byte of 0x7F or above also forces quoting, so "é" in UTF-8
// (C3 A9) is quoted here but bare there.
std::string BareText(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 0x20 || c >= 0x7F)
            return Quoted(Wide(bytes));
    return bytes;
}

}  // namespace

void TextStyle::Item(const std::string& name, const std::string& base)
{
    item_ = name;
    base_ = base;
}

// The scope starts without a name. Text shown while no line is open is appended to it, so a scope
// must be begun before the parts that name it; one left unnamed adds nothing to the keys.
void TextStyle::BeginObject(const char*) { scopes_.emplace_back(); }

void TextStyle::BeginList(const char*) { scopes_.emplace_back(); }

void TextStyle::End() { scopes_.pop_back(); }

// There is one label and one value, not a stack: a line has to end before the next begins.
void TextStyle::BeginLine(const std::string& label, bool shown, bool labelFirst)
{
    inLine_ = true;
    muted_ = !shown;
    label_ = label;
    labelFirst_ = labelFirst;
    value_.clear();
}

void TextStyle::EndLine()
{
    // With base "dialog 100 0411", scope "control 1 (id 5)" and label "style", the key is "dialog
    // 100 0411 control 1 (id 5) style"; with labelFirst it is "dialog 100 0411 style control 1 (id
    // 5)".
    std::string key = base_;
    auto add = [&](const std::string& part) {
        if (!part.empty())
            key += (key.empty() ? "" : " ") + part;
    };
    const size_t named = labelFirst_ && !scopes_.empty() ? scopes_.size() - 1 : scopes_.size();
    for (size_t i = 0; i < named; ++i)
        add(scopes_[i]);
    add(label_);
    if (named < scopes_.size())
        add(scopes_.back());
    inLine_ = false;
    if (!muted_)
        Emit(key, value_);
    // Text drops words while muted, so leaving this set would lose the names of the scopes that
    // follow.
    muted_ = false;
}

// With label "import" and "DLL NAME" shown so far, the label becomes "import DLL NAME" and the
// value starts again empty. In a muted line nothing was collected, so the label stays as it is.
void TextStyle::Colon()
{
    if (!value_.empty())
        label_ += (label_.empty() ? "" : " ") + value_;
    value_.clear();
}

void TextStyle::Emit(const std::string& key, const std::string& value) { *out_ << key << ": " << value << '\n'; }

// Only the first "{}" is replaced, and a pattern without one is shown as it stands.
void TextStyle::Put(Shown shown, const std::string& value)
{
    if (shown == nullptr)
        return;
    std::string text = shown;
    const size_t at = text.find("{}");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    Text(text);
}

// Where words go depends on what is open: the line's value, else the innermost scope's name, else
// the item's base, which then lengthens the keys of the item's later lines.
void TextStyle::Text(const std::string& words)
{
    if (muted_)
        return;
    if (inLine_)
        value_ += words;
    else if (!scopes_.empty())
        scopes_.back() += words;
    else
        base_ += words;
}

void TextStyle::Number(const char*, int64_t value, Shown shown, Digits digits)
{
    if (shown != nullptr)
        Put(shown, NumberText(value, digits));
}

void TextStyle::String(const char*, const std::wstring& value, Shown shown, Quote quote)
{
    if (shown != nullptr)
        Put(shown, quote == Quote::Quoted ? Quoted(value) : quote == Quote::Bare ? BareText(value) : Utf8(value));
}

void TextStyle::String(const char*, const std::string& value, Shown shown, Quote quote)
{
    if (shown != nullptr)
        Put(shown, quote == Quote::Quoted ? Quoted(Wide(value)) : quote == Quote::Bare ? BareText(value) : value);
}

// A false value leaves no trace in the text; a true one shows its pattern with any "{}" emptied.
void TextStyle::Bool(const char*, bool value, Shown shown)
{
    if (value)
        Put(shown, "");
}

void TextStyle::Damage(const char*, const std::string& what, Shown shown) { Put(shown, what); }

Value ItemValue(const dump::Item& item, bool malformed)
{
    // The lines are withheld from FactsOf, so damage they report is not seen here; that is why the
    // caller passes `malformed`.
    const ItemFacts f = FactsOf(dump::Item{item.name, {}});
    Value v = Value::Object()
                  .Set("name", item.name)
                  .Set("kind", f.kind)
                  .Set("first", f.first)
                  .Set("last", f.last)
                  .Set("named", f.named)
                  .Set("lang", f.lang)
                  .Set("malformed", malformed);
    // An item without lines, as in the JSON's index, gets no "lines" member at all rather than an
    // empty list.
    if (!item.lines.empty()) {
        Value lines = Value::List();
        for (const auto& line : item.lines) {
            Value parts = Value::List();
            for (auto& part : ValueParts(line.value))
                parts.Push(std::move(part));
            // One entry is [key, value, parts]; the value 9 pt "MS UI Gothic" has the parts "9 pt
            // ", "MS UI Gothic" and "".
            lines.Push(Value::List().Push(line.key).Push(line.value).Push(std::move(parts)));
        }
        v.Set("lines", std::move(lines));
    }
    return v;
}

ItemsStyle::ItemsStyle(std::ostream& out) : out_(out) {}

void ItemsStyle::Flush()
{
    // The header waits for the first item: a file refused before it leaves
    // nothing written.
    if (!started_) {
        out_ << "{\"schema\":\"qorrcja-dump items\",\"version\":" << kModelVersion << ",\"items\":[";
        started_ = true;
    }
    // An item that gathered no lines is dropped. The separator starts as a bare newline and gains
    // its comma after the first item written.
    if (open_ && !current_.lines.empty()) {
        out_ << comma_;
        WriteValue(ItemValue(current_, malformed_), out_);
        comma_ = ",\n";
    }
    current_ = {};
    malformed_ = open_ = false;
}

void ItemsStyle::Item(const std::string& name, const std::string& base)
{
    // Must come before the new name is stored: current_ and malformed_ still describe the previous
    // item.
    Flush();
    current_.name = name;
    open_ = true;
    TextStyle::Item(name, base);
}

// Reason arrives here as well, since TextStyle::Reason calls the virtual Damage.
void ItemsStyle::Damage(const char* field, const std::string& what, Shown shown)
{
    malformed_ = true;
    TextStyle::Damage(field, what, shown);
}

// Has to replace the base version, which writes through the base's own stream pointer; that one is
// null here.
void ItemsStyle::Emit(const std::string& key, const std::string& value) { current_.lines.push_back({key, value}); }

// With no items at all, Flush still writes the header, so the result is an empty list. A second
// call does nothing.
void ItemsStyle::Finish()
{
    if (finished_)
        return;
    Flush();
    out_ << "]}\n";
    finished_ = true;
}

void JsonStyle::Item(const std::string& name, const std::string&) { items_.push_back({name}); }

void JsonStyle::BeginObject(const char* field)
{
    const bool root = open_.empty();
    open_.push_back({field ? field : "", Value::Object()});
    if (root && !tree_)
        *out_ << '{';
}

void JsonStyle::BeginList(const char* field)
{
    open_.push_back({field ? field : "", Value::List()});
    // Depth 2 means a list directly in the outermost object. Its opening is written at once and
    // its elements follow as they end, so its own Value stays empty.
    if (open_.size() == 2 && !tree_) {
        open_.back().streamed = true;
        *out_ << topComma_ << '"' << open_.back().field << "\":[";
        topComma_ = ",\n";
        open_.back().comma = "\n";
    }
}

void JsonStyle::End()
{
    // Taken off the stack before Put runs, so that Put sees the enclosing scope and not the one
    // just ended.
    Open o = std::move(open_.back());
    open_.pop_back();
    if (open_.empty()) {
        if (tree_)
            *tree_ = std::move(o.value);
        else
            *out_ << "}\n";
    } else if (o.streamed) {
        *out_ << ']';
    } else {
        Put(o.field.c_str(), std::move(o.value));
    }
}

// The order of the cases matters: a member of the outermost object is written at once, then an
// element of a streamed list; anything deeper, or anything in tree mode, is stored in its parent.
// Facts stated outside an object or list are dropped.
void JsonStyle::Put(const char* field, Value v)
{
    if (open_.empty())
        return;
    Open& top = open_.back();
    if (open_.size() == 1 && !tree_) {
        *out_ << topComma_ << '"' << field << "\":";
        WriteValue(v, *out_);
        topComma_ = ",\n";
    } else if (top.streamed) {
        *out_ << top.comma;
        WriteValue(v, *out_);
        top.comma = ",\n";
    } else if (top.value.kind() == Value::Kind::List) {
        top.value.Push(std::move(v));
    } else {
        top.value.Set(field ? field : "", std::move(v));
    }
}

void JsonStyle::Damage(const char* field, const std::string& what, Shown)
{
    Put(field, Value(what));
    if (!items_.empty())
        items_.back().malformed = true;
}

// Only flags the newest item; no field is written.
void JsonStyle::Reason(const std::string&, Shown)
{
    if (!items_.empty())
        items_.back().malformed = true;
}

void JsonStyle::ItemIndex(const char* field)
{
    Value list = Value::List();
    for (const auto& i : items_)
        list.Push(ItemValue(dump::Item{i.name, {}}, i.malformed));
    // Cleared so that the next index lists only items begun after this one.
    items_.clear();
    Put(field, std::move(list));
}

}  // namespace qorrcja::dump
