// The one printer the model's readers state their facts to, once each, and
// its styles: the text dump (one "key: value" line per field, keys built
// from the item's name and the scopes' parts), the JSON (each fact a field
// of nested objects and lists) and the items (the text's lines gathered by
// item, for comparisons). A reader says for each fact its field's name, its
// value and how the text shows it (a pattern whose "{}" stands for the
// value, or nothing); a style takes from that what it renders.
#pragma once

#include "tools/dump/model.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qorrcja::dump {

// How the text shows a fact: "{}" in the pattern is the value; nullptr
// where the text does not show it (a field of the JSON alone).
using Shown = const char*;

// How the text writes a number.
enum class Digits { Decimal, Hex2, Hex4, Hex8, Char };

// How the text writes a string: quoted and escaped (Quoted in text/utf.h),
// bare where it is part of a key (quoted only when it holds a character
// that would break the line), or as it is.
enum class Quote { Quoted, Bare, Plain };

class Printer {
public:
    virtual ~Printer() = default;

    // What a comparison takes as one thing: `name` ("dialog 100 0411"),
    // whose lines' keys start with `base` (for a resource, its name).
    virtual void Item(const std::string& name, const std::string& base) = 0;

    // An object or list as the field `field` of the enclosing object
    // (nullptr for an element of a list). In the text, the parts shown
    // while no line is open name the scope: they go into the keys of its
    // lines ("control 1 (id 5)").
    virtual void BeginObject(const char* field) = 0;
    virtual void BeginList(const char* field) = 0;
    virtual void End() = 0;

    // A line of the text, "KEY: VALUE": its key is the item's base, the
    // scopes' names and `label`; with `labelFirst`, `label` comes before
    // the innermost scope's name. The parts shown while it is open are its
    // value. The JSON has no lines.
    // A line not `shown` is left out of the text, with what is printed in it.
    virtual void BeginLine(const std::string& label, bool shown = true, bool labelFirst = false) = 0;
    virtual void EndLine() = 0;
    // In a line: what was shown in it so far goes to its key, not its value
    // (a list's element that names its line, "import DLL NAME: imported").
    virtual void Colon() = 0;

    virtual void Number(const char* field, int64_t value, Shown shown, Digits digits = Digits::Decimal) = 0;
    virtual void String(const char* field, const std::wstring& value, Shown shown, Quote quote = Quote::Quoted) = 0;
    // UTF-8 text (as the PE names are kept).
    virtual void String(const char* field, const std::string& value, Shown shown, Quote quote = Quote::Quoted) = 0;
    virtual void Bool(const char* field, bool value, Shown shown) = 0;
    virtual void Null(const char* field) = 0;
    // Words of the text alone: what is said of facts printed beside them
    // ("separator", a count, "none").
    virtual void Text(const std::string& words) = 0;
    // A text that reports damage, as the field `field`: the item is
    // malformed.
    virtual void Damage(const char* field, const std::string& what, Shown shown) = 0;
    // Why the resource being printed is malformed: the item is; the JSON
    // gives the reason beside the resource's state, not here.
    virtual void Reason(const std::string& why, Shown shown) = 0;
    // A field of the JSON alone that the model holds whole (the names it
    // uses).
    virtual void Tree(const char* field, Value value) = 0;

    // The JSON's index of the items begun since the last index, as the list
    // `field`; nothing in the text.
    virtual void ItemIndex(const char* field) = 0;

    // Scopes that end themselves.
    class Scope {
    public:
        Scope(Printer& p, bool line) : p_(p), line_(line) {}
        Scope(const Scope&) = delete;
        ~Scope() { line_ ? p_.EndLine() : p_.End(); }

    private:
        Printer& p_;
        bool line_;
    };
    Scope Object(const char* field)
    {
        BeginObject(field);
        return Scope(*this, false);
    }
    Scope List(const char* field)
    {
        BeginList(field);
        return Scope(*this, false);
    }
    Scope Line(const std::string& label, bool shown = true, bool labelFirst = false)
    {
        BeginLine(label, shown, labelFirst);
        return Scope(*this, true);
    }
};

// The text dump, written as it goes.
class TextStyle : public Printer {
public:
    explicit TextStyle(std::ostream& out) : out_(&out) {}

    void Item(const std::string& name, const std::string& base) override;
    void BeginObject(const char* field) override;
    void BeginList(const char* field) override;
    void End() override;
    void BeginLine(const std::string& label, bool shown, bool labelFirst) override;
    void EndLine() override;
    void Colon() override;
    void Number(const char* field, int64_t value, Shown shown, Digits digits) override;
    void String(const char* field, const std::wstring& value, Shown shown, Quote quote) override;
    void String(const char* field, const std::string& value, Shown shown, Quote quote) override;
    void Bool(const char* field, bool value, Shown shown) override;
    void Null(const char*) override {}
    void Text(const std::string& words) override;
    void Damage(const char* field, const std::string& what, Shown shown) override;
    void Reason(const std::string& why, Shown shown) override { Damage(nullptr, why, shown); }
    void Tree(const char*, Value) override {}
    void ItemIndex(const char*) override {}

protected:
    TextStyle() = default;
    // One finished line of the current item; the text style writes it out.
    virtual void Emit(const std::string& key, const std::string& value);
    const std::string& ItemName() const { return item_; }

private:
    void Put(Shown shown, const std::string& value);

    std::ostream* out_ = nullptr;
    std::string item_, base_;
    std::vector<std::string> scopes_;   // each scope's name in the keys
    bool inLine_ = false, muted_ = false;
    std::string label_, value_;
    bool labelFirst_ = false;
};

// The items of the text, each with its lines and the facts its name says,
// as JSON: {"schema": "qorrcja-dump items", ...}, one item a line.
class ItemsStyle : public TextStyle {
public:
    explicit ItemsStyle(std::ostream& out);
    void Item(const std::string& name, const std::string& base) override;
    void Damage(const char* field, const std::string& what, Shown shown) override;
    // Writes the last item and the end of the JSON.
    void Finish();

protected:
    void Emit(const std::string& key, const std::string& value) override;

private:
    void Flush();

    std::ostream& out_;
    dump::Item current_;
    bool malformed_ = false, open_ = false, started_ = false, finished_ = false;
    const char* comma_ = "\n";
};

// Items as the --items output gives them: each with its lines as [key,
// value], and the facts its name says (FactsOf); `malformed` as given.
Value ItemValue(const dump::Item& item, bool malformed);

// The JSON: the members of the outermost object are written as they end,
// and so are the elements of a list that is such a member (the resources),
// so that memory holds one resource at a time.
class JsonStyle : public Printer {
public:
    explicit JsonStyle(std::ostream& out) : out_(&out) {}
    // The whole tree kept in `tree` when the outermost object ends, not
    // written: for programs that read the model in memory.
    explicit JsonStyle(Value& tree) : tree_(&tree) {}

    void Item(const std::string& name, const std::string& base) override;
    void BeginObject(const char* field) override;
    void BeginList(const char* field) override;
    void End() override;
    void BeginLine(const std::string&, bool, bool) override {}
    void EndLine() override {}
    void Colon() override {}
    void Number(const char* field, int64_t value, Shown, Digits) override { Put(field, Value(value)); }
    void String(const char* field, const std::wstring& value, Shown, Quote) override { Put(field, Value(value)); }
    void String(const char* field, const std::string& value, Shown, Quote) override { Put(field, Value(value)); }
    void Bool(const char* field, bool value, Shown) override { Put(field, Value(value)); }
    void Null(const char* field) override { Put(field, Value()); }
    void Text(const std::string&) override {}
    void Damage(const char* field, const std::string& what, Shown) override;
    void Reason(const std::string& why, Shown) override;
    void Tree(const char* field, Value value) override { Put(field, std::move(value)); }
    void ItemIndex(const char* field) override;

private:
    void Put(const char* field, Value v);
    // Writes what has ended at the top.
    void Spill();

    std::ostream* out_ = nullptr;
    Value* tree_ = nullptr;
    // The open scopes from the outermost object in; depth 1 is a member of
    // it, depth 2 an element of a list that is one.
    struct Open {
        std::string field;
        Value value;
        bool streamed = false;   // a list whose elements are written as they end
        const char* comma = "";
    };
    std::vector<Open> open_;
    const char* topComma_ = "";
    struct Indexed {
        std::string name;
        bool malformed = false;
    };
    std::vector<Indexed> items_;
};

}  // namespace qorrcja::dump
