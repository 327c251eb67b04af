#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gravitas {

class Value;

// The document dictionary: string keys in insertion order, each key at most once.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Dictionary();
    // The keys must be unique.
    explicit Dictionary(std::vector<Entry> entries);
    Dictionary(const Dictionary&);
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(const Dictionary&);
    Dictionary& operator=(Dictionary&&) noexcept;
    ~Dictionary();

    bool empty() const;
    std::size_t size() const;
    const_iterator begin() const;
    const_iterator end() const;

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Replaces the value of an existing key in place, else appends the entry.
    void set(std::string key, Value value);
    // Appends without looking for the key; the caller knows it is new.
    void append(std::string key, Value value);
    void reserve(std::size_t n);
    void clear();

    bool operator==(const Dictionary& other) const;

private:
    std::vector<Entry> entries_;
};

// One value of a document dictionary.
class Value {
public:
    enum class Kind { Real, Integer, Boolean, String, Dictionary };

    Value(double v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Dictionary v) : v_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }

    // A real, integer or boolean as a double; a string by its leading number (NumberText.h);
    // nothing for a dictionary.
    std::optional<double> toDouble() const;
    // As toDouble, converted for an integer field: truncated toward zero, clamped to 32 bits,
    // NaN 0. A stored integer is clamped directly.
    std::optional<int> toInt() const;
    // Any non-zero number is true.
    std::optional<bool> toBool() const;

    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&v_); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&v_); }
    const double* asReal() const { return std::get_if<double>(&v_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&v_); }
    const bool* asBoolean() const { return std::get_if<bool>(&v_); }

    // Reals compare by bits' value except that NaN equals NaN, so round trips can be checked.
    bool operator==(const Value& other) const;

private:
    std::variant<double, std::int64_t, bool, std::string, Dictionary> v_;
};

// Defined here, where Value is complete.
inline bool Dictionary::empty() const {
    return entries_.empty();
}
inline std::size_t Dictionary::size() const {
    return entries_.size();
}
inline Dictionary::const_iterator Dictionary::begin() const {
    return entries_.begin();
}
inline Dictionary::const_iterator Dictionary::end() const {
    return entries_.end();
}

} // namespace gravitas
