#include "PropertyListFile.h"

#include "CleanText.h"
#include "NumberText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlankText(std::string_view text) {
    for (const char c : text)
        if (!isXmlSpace(c))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// An element's name as error texts show it.
std::string tag(std::string_view name) {
    return "<" + excerpt(name) + ">";
}

bool isContainer(const pugi::xml_node& n) {
    return n.type() == pugi::node_element &&
           (std::strcmp(n.name(), "dict") == 0 || std::strcmp(n.name(), "array") == 0);
}

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one reference at the start of `text` ("&amp;", "&#233;", "&#xE9;", ...); returns its
// length, 0 when it is not a well-formed reference to a predefined entity or a valid character.
std::size_t decodeReference(std::string_view text, std::string& out) {
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, c] : kPredefined) {
        if (text.substr(0, name.size()) == name) {
            out += c;
            return name.size();
        }
    }
    if (text.size() < 4 || text[1] != '#')
        return 0;
    const bool hex = text[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    const std::size_t digitsStart = i;
    std::uint32_t c = 0;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const char d = text[i];
        int digit;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        else
            return 0;
        c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        if (c > 0x10FFFF)
            return 0;
    }
    if (i == digitsStart || i == text.size())
        return 0;
    // Control characters other than NUL are let through, as pugixml lets them through raw, so
    // that what the writer escapes reads back.
    const bool valid = c != 0 && (c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000);
    if (!valid)
        return 0;
    appendUtf8(out, c);
    return i + 1;
}

class Reader {
public:
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    PropertyListReadResult read() {
        PropertyListReadResult result;
        if (bytes_.size() > kMaxPropertyListBytes) {
            result.error = tooLarge(name_, bytes_.size());
            return result;
        }
        if (const char* reason = notXml(bytes_)) {
            result.error = name_ + ": " + reason;
            return result;
        }
        // pugixml ends text at a NUL byte and then reports a misleading fault. A NUL is a
        // control character like DEL, which names turn into U+FFFD as they would the NUL; the
        // one-byte swap keeps the positions in error texts.
        if (std::memchr(bytes_.data(), '\0', bytes_.size())) {
            withoutNul_.assign(bytes_);
            std::replace(withoutNul_.begin(), withoutNul_.end(), '\0', '\x7F');
            bytes_ = withoutNul_;
        }
        // References are decoded here, strictly; pugixml would keep a stray '&' as text.
        const unsigned options = (pugi::parse_default & ~pugi::parse_escapes) |
                                 pugi::parse_doctype | pugi::parse_ws_pcdata;
        const pugi::xml_parse_result parsed =
            doc_.load_buffer(bytes_.data(), bytes_.size(), options);
        if (!parsed) {
            fail(std::string("not a property list: ") + parsed.description(), parsed.offset);
        } else if (const pugi::xml_node value = checkStructure()) {
            if (std::strcmp(value.name(), "dict") != 0)
                fail("the property list's root is " + tag(value.name()) + ", not a dictionary",
                     value.offset_debug());
            else
                readDictionary(value, result.dictionary);
        }
        if (!error_.empty())
            result = {Dictionary(), error_};
        return result;
    }

    // Why the bytes cannot be an XML property list at all, or null when they may be one.
    static const char* notXml(std::string_view bytes) {
        if (bytes.substr(0, 8) == "bplist00")
            return "a binary property list, which Gravitas does not read; convert it to XML "
                   "first, for instance with: plistutil -i FILE -o NEW.nbs -f xml";
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        while (!bytes.empty() && isXmlSpace(bytes.front()))
            bytes.remove_prefix(1);
        if (bytes.empty())
            return "not a property list: the file is empty";
        if (bytes.front() != '<')
            return "not a property list: the file is not XML";
        return nullptr;
    }

    static std::string tooLarge(const std::string& name, std::uint64_t size) {
        return name + ": file too large (" + formatI(static_cast<std::int64_t>(size)) +
               " bytes; the limit is " + formatI(kMaxPropertyListBytes >> 20) + " MiB)";
    }

private:
    // False, with the error set, for the first fault found.
    bool fail(const std::string& reason, std::ptrdiff_t offset) {
        if (!error_.empty())
            return false;
        error_ = name_ + ": " + reason;
        if (offset >= 0 && static_cast<std::size_t>(offset) <= bytes_.size()) {
            const std::string_view before = bytes_.substr(0, static_cast<std::size_t>(offset));
            std::size_t line = 1;
            for (const char c : before)
                line += c == '\n';
            const std::size_t lineStart = before.rfind('\n');
            const std::size_t column =
                before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
            error_ += " (line " + formatI(static_cast<std::int64_t>(line)) + ", column " +
                      formatI(static_cast<std::int64_t>(column)) + ")";
        }
        return false;
    }

    bool fail(const std::string& reason, const pugi::xml_node& node) {
        return fail(reason, node.offset_debug());
    }

    // Refuses entity declarations and deep nesting (walking the tree without recursion) and
    // returns the one value element of the document, or an empty node after an error.
    pugi::xml_node checkStructure() {
        pugi::xml_node root;
        for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_doctype && std::strstr(n.value(), "<!ENTITY")) {
                fail("entity declarations are not allowed", n);
                return {};
            }
            if (n.type() == pugi::node_element) {
                if (root) {
                    fail("not a property list: more than one root element", n);
                    return {};
                }
                root = n;
            }
        }
        int depth = 0;
        for (pugi::xml_node n = doc_.first_child(); n;) {
            if (isContainer(n) && ++depth > kMaxPropertyListDepth) {
                fail("nested deeper than " + formatI(kMaxPropertyListDepth) +
                         " dictionaries and arrays",
                     n);
                return {};
            }
            if (const pugi::xml_node child = n.first_child()) {
                n = child;
                continue;
            }
            for (;;) {
                if (isContainer(n))
                    --depth;
                if (const pugi::xml_node next = n.next_sibling()) {
                    n = next;
                    break;
                }
                n = n.parent();
                if (!n || n == doc_) {
                    n = {};
                    break;
                }
            }
        }
        if (!root) {
            fail("not a property list: no root element", 0);
            return {};
        }
        if (std::strcmp(root.name(), "plist") != 0) {
            if (isValueElement(root))
                return root; // a bare value without the <plist> wrapper, as other readers allow
            fail("not a property list: the root element is " + tag(root.name()), root);
            return {};
        }
        pugi::xml_node value;
        for (const pugi::xml_node n : root.children()) {
            if (!isIgnorable(n)) {
                if (n.type() != pugi::node_element || value || !isValueElement(n)) {
                    fail("unexpected content in <plist>", n);
                    return {};
                }
                value = n;
            }
        }
        if (!value)
            fail("the property list holds no value", root);
        return value;
    }

    static bool isValueElement(const pugi::xml_node& n) {
        static constexpr const char* kNames[] = {"dict", "array", "string", "real", "integer",
                                                 "true", "false", "data",   "date"};
        for (const char* name : kNames)
            if (std::strcmp(n.name(), name) == 0)
                return true;
        return false;
    }

    // Whitespace between elements, and whatever pugixml keeps but does not matter.
    static bool isIgnorable(const pugi::xml_node& n) {
        switch (n.type()) {
        case pugi::node_pcdata:
            return isBlankText(n.value());
        case pugi::node_element:
        case pugi::node_cdata:
            return false;
        default:
            return true;
        }
    }

    // The text of a <key> or a scalar element: character data with references decoded.
    bool textOf(const pugi::xml_node& element, std::string& out) {
        for (const pugi::xml_node n : element.children()) {
            if (n.type() == pugi::node_cdata) {
                out += n.value();
            } else if (n.type() == pugi::node_pcdata) {
                const std::string_view raw = n.value();
                for (std::size_t i = 0; i < raw.size();) {
                    if (raw[i] != '&') {
                        const std::size_t amp = raw.find('&', i);
                        const std::size_t end = amp == std::string_view::npos ? raw.size() : amp;
                        out.append(raw.substr(i, end - i));
                        i = end;
                        continue;
                    }
                    const std::size_t length = decodeReference(raw.substr(i), out);
                    if (length == 0)
                        return fail("invalid or undefined entity reference", n);
                    i += length;
                }
            } else if (n.type() == pugi::node_element) {
                return fail("unexpected " + tag(n.name()) + " inside " + tag(element.name()), n);
            }
        }
        return true;
    }

    // Decimal or "0x" hexadecimal, with an optional sign. Beyond the range of a signed 64-bit
    // integer (other tools write up to 2^64 - 1) a decimal integer keeps its magnitude as the
    // nearest double; a hexadecimal one saturates.
    bool readInteger(const pugi::xml_node& element, std::optional<Value>& stored) {
        std::string text;
        if (!textOf(element, text))
            return false;
        const std::string_view whole = trimmed(text);
        std::string_view t = whole;
        bool negative = false;
        if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
            negative = t.front() == '-';
            t.remove_prefix(1);
        }
        unsigned base = 10;
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
            base = 16;
            t.remove_prefix(2);
        }
        std::uint64_t magnitude = 0;
        bool overflow = false;
        for (const char c : t) {
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return fail("invalid integer " + quotedInput(text), element);
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
                overflow = true;
            else
                magnitude = magnitude * base + digit;
        }
        if (t.empty())
            return fail("invalid integer " + quotedInput(text), element);
        // The largest magnitude of each sign: 2^63 - 1 and 2^63.
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
            (negative ? 1 : 0);
        if (!overflow && magnitude <= limit)
            stored.emplace(static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude));
        else if (base == 10)
            stored.emplace(parseNumber(whole));
        else
            stored.emplace(negative ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max());
        return true;
    }

    // Reads one value; `stored` is false for the kinds documents skip (array, data, date).
    bool readValue(const pugi::xml_node& element, std::optional<Value>& stored) {
        const std::string_view name = element.name();
        if (name == "dict") {
            Dictionary dict;
            if (!readDictionary(element, dict))
                return false;
            stored.emplace(std::move(dict));
        } else if (name == "string") {
            std::string text;
            if (!textOf(element, text))
                return false;
            stored.emplace(std::move(text));
        } else if (name == "real") {
            std::string text;
            if (!textOf(element, text))
                return false;
            const std::optional<double> number = parseWholeNumber(text);
            if (!number)
                return fail("invalid real " + quotedInput(text), element);
            stored.emplace(*number);
        } else if (name == "integer") {
            if (!readInteger(element, stored))
                return false;
        } else if (name == "true" || name == "false") {
            stored.emplace(name == "true");
        } else if (name != "array" && name != "data" && name != "date") {
            return fail("unknown element " + tag(name), element);
        }
        return true;
    }

    bool readDictionary(const pugi::xml_node& element, Dictionary& out) {
        std::vector<Dictionary::Entry> entries;
        // Keys seen so far, for the larger dictionaries; a repeated key keeps its first place
        // and takes the last value.
        std::unordered_map<std::string, std::size_t> index;
        std::optional<std::string> key;
        for (const pugi::xml_node n : element.children()) {
            if (isIgnorable(n))
                continue;
            if (n.type() != pugi::node_element)
                return fail("unexpected text in <dict>", n);
            if (!key) {
                if (std::strcmp(n.name(), "key") != 0)
                    return fail(tag(n.name()) + " without a <key> in <dict>", n);
                key.emplace();
                if (!textOf(n, *key))
                    return false;
                continue;
            }
            if (std::strcmp(n.name(), "key") == 0)
                return fail("<key> without a value in <dict>", n);
            std::optional<Value> value;
            if (!readValue(n, value))
                return false;
            if (value)
                store(entries, index, std::move(*key), std::move(*value));
            key.reset();
        }
        if (key)
            return fail("<key> without a value in <dict>", element);
        out = Dictionary(std::move(entries));
        return true;
    }

    static void store(std::vector<Dictionary::Entry>& entries,
                      std::unordered_map<std::string, std::size_t>& index, std::string key,
                      Value value) {
        constexpr std::size_t kLinear = 16;
        if (entries.size() < kLinear) {
            for (auto& e : entries) {
                if (e.first == key) {
                    e.second = std::move(value);
                    return;
                }
            }
        } else {
            if (index.empty())
                for (std::size_t i = 0; i < entries.size(); ++i)
                    index.emplace(entries[i].first, i);
            const auto [it, added] = index.emplace(key, entries.size());
            if (!added) {
                entries[it->second].second = std::move(value);
                return;
            }
        }
        entries.emplace_back(std::move(key), std::move(value));
    }

    std::string_view bytes_;
    std::string withoutNul_;
    const std::string& name_;
    pugi::xml_document doc_;
    std::string error_;
};

} // namespace

PropertyListReadResult parsePropertyList(std::string_view bytes, const std::string& name) {
    return Reader(bytes, name).read();
}

PropertyListReadResult readPropertyListFile(const std::string& path) {
    PropertyListReadResult result;
    // Non-blocking, so that opening a FIFO without a writer cannot hang; refused below anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0) {
        result.error = path + ": " + std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.error = path + ": " + std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = path + ": not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > kMaxPropertyListBytes) {
        result.error = Reader::tooLarge(path, static_cast<std::uint64_t>(info.st_size));
    } else {
        // Read at most one byte past the limit, in case the file grows meanwhile.
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == bytes.size()) {
                if (bytes.size() > kMaxPropertyListBytes)
                    break;
                bytes.resize(std::min(bytes.size() * 2, kMaxPropertyListBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.error = path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            used += static_cast<std::size_t>(n);
        }
        bytes.resize(used);
        if (result.error.empty() && used > kMaxPropertyListBytes)
            result.error = Reader::tooLarge(path, used);
    }
    ::close(fd);
    if (!result.error.empty())
        return result;
    return parsePropertyList(bytes, path);
}
