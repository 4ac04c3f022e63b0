// The JSON writer the dump's model and the preview's manifest share: a
// value built member by member, written compact, its texts escaped as the
// model's JSON escapes them.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorrcja::dump {

// A JSON-shaped value: the parsed fields of a resource or of the image.
// Texts are UTF-16, as the resources store them, so that a lone surrogate
// of a damaged file survives into the JSON as its escape.
class Value {
public:
    enum class Kind { Null, Bool, Number, String, List, Object };

    Value() = default;
    Value(bool b) : kind_(Kind::Bool), number_(b) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T n) : kind_(Kind::Number), number_(static_cast<int64_t>(n))
    {
    }
    Value(std::wstring text) : kind_(Kind::String), text_(std::move(text)) {}
    // UTF-8 text.
    Value(const std::string& text);
    Value(const char* text) : Value(std::string(text)) {}
    template <typename T>
    Value(const std::optional<T>& v) : Value(v ? Value(*v) : Value())
    {
    }

    static Value List() { return Value(Kind::List); }
    static Value Object() { return Value(Kind::Object); }

    // Members of an object in the order set; each returns the value itself.
    Value& Set(const std::string& key, Value v);
    Value& Push(Value v);
    // The member or element added last, to fill it in place.
    Value& Last();

    Kind kind() const { return kind_; }
    bool boolean() const { return number_ != 0; }
    int64_t number() const { return number_; }
    const std::wstring& text() const { return text_; }
    const std::vector<Value>& elements() const { return elements_; }
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
    // The member `key` of an object, or nullptr.
    const Value* Find(const std::string& key) const;

private:
    explicit Value(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Null;
    int64_t number_ = 0;
    std::wstring text_;
    std::vector<Value> elements_;
    std::vector<std::pair<std::string, Value>> members_;
};

// A value as compact JSON.
void WriteValue(const Value& value, std::ostream& out);

}  // namespace qorrcja::dump
