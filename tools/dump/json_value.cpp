// The shared JSON writer: values built in place, written compact.
#include "tools/dump/json_value.h"

#include "text/utf.h"

namespace qorrcja::dump {

// The UTF-8 bytes are widened here once, so that texts from both constructors are kept as wide
// strings and WriteValue has a single form to quote.
Value::Value(const std::string& text) : kind_(Kind::String), text_(Wide(text)) {}

Value& Value::Set(const std::string& key, Value v)
{
    members_.emplace_back(key, std::move(v));
    return *this;
}

Value& Value::Push(Value v)
{
    elements_.push_back(std::move(v));
    return *this;
}

// Anything but a list is taken to be an object. Something must have been added before, and the
// reference holds only until the next Push or Set on this value, which may move the vector's
// storage.
Value& Value::Last() { return kind_ == Kind::List ? elements_.back() : members_.back().second; }

const Value* Value::Find(const std::string& key) const
{
    // Set appends without looking for an earlier member of the same key, so with a key set twice
    // the first one is found.
    for (const auto& [k, v] : members_)
        if (k == key)
            return &v;
    return nullptr;
}

void WriteValue(const Value& v, std::ostream& out)
{
    switch (v.kind()) {
    case Value::Kind::Null: out << "null"; return;
    case Value::Kind::Bool: out << (v.boolean() ? "true" : "false"); return;
    case Value::Kind::Number: out << v.number(); return;
    case Value::Kind::String: out << Quoted(v.text()); return;
    case Value::Kind::List: {
        out << '[';
        const char* comma = "";
        for (const auto& e : v.elements()) {
            out << comma;
            WriteValue(e, out);
            comma = ",";
        }
        out << ']';
        return;
    }
    case Value::Kind::Object: {
        out << '{';
        const char* comma = "";
        for (const auto& [key, member] : v.members()) {
            out << comma << '"' << key << "\":";
            WriteValue(member, out);
            comma = ",";
        }
        out << '}';
        return;
    }
    }
}

}  // namespace qorrcja::dump
