/*
 * Stores a document's entries in a plain vector and converts their values between kinds. Look-ups
 * scan from the front, which keeps insertion order without an index but makes each set cost time
 * in proportion to the size. Conversions return nothing when a value has no reading as the wanted
 * type, so callers can keep what they had.
 */
#include "Dictionary.h"

#include "NumberText.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace gravitas {

// The special members are defaulted here and not in the class, where Value is still incomplete.
Dictionary::Dictionary() = default;
Dictionary::Dictionary(std::vector<Entry> entries) : entries_(std::move(entries)) {}
Dictionary::Dictionary(const Dictionary&) = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary&) = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;
Dictionary::~Dictionary() = default;

const Value* Dictionary::find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

Value* Dictionary::find(std::string_view key) {
    for (Entry& e : entries_)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

void Dictionary::set(std::string key, Value value) {
    if (Value* existing = find(key))
        *existing = std::move(value);
    else
        entries_.emplace_back(std::move(key), std::move(value));
}

// Growth can move the entries, so pointers from find() do not survive an append, nor a set() that
// adds a key.
void Dictionary::append(std::string key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
}

void Dictionary::reserve(std::size_t n) {
    entries_.reserve(n);
}

void Dictionary::clear() {
    entries_.clear();
}

bool Dictionary::operator==(const Dictionary& other) const {
    return entries_ == other.entries_;
}

std::optional<double> Value::toDouble() const {
    // kind() is the variant's index, so the Kind enumerators must stay in the order of its
    // alternatives.
    switch (kind()) {
    case Kind::Real:
        return std::get<double>(v_);
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Boolean:
        return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::String:
        return parseNumber(std::get<std::string>(v_));
    case Kind::Dictionary:
        break;
    }
    return std::nullopt;
}

std::optional<int> Value::toInt() const {
    if (const auto* i = asInteger())
        return clampToInt32(*i);
    if (const auto d = toDouble())
        return toIntegerField(*d);
    return std::nullopt;
}

std::optional<bool> Value::toBool() const {
    // A non-zero integer stays non-zero as a double.
    if (const auto d = toDouble())
        return *d != 0.0;
    return std::nullopt;
}

bool Value::operator==(const Value& other) const {
    // Comparing bits tells 0.0 from -0.0. A real never equals an integer, even 1.0 and 1, since
    // the kinds differ.
    if (const double* a = asReal()) {
        const double* b = other.asReal();
        return b && ((std::isnan(*a) && std::isnan(*b)) ||
                     std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
    }
    return v_ == other.v_;
}

} // namespace gravitas
