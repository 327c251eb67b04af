#include "PropertyListFile.h"

#include "CleanText.h"
#include "InputFile.h"
#include "NumberText.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace gravitas {

namespace {

// The file is read and parsed in pieces of this size, so that memory follows the document's
// content rather than its text.
constexpr std::size_t kChunkSize = std::size_t{1} << 16;

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isXmlSpace);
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

bool isValueElement(std::string_view name) {
    static constexpr std::string_view kNames[] = {"dict", "array", "string", "real", "integer",
                                                  "true", "false", "data",   "date"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Our own and other writers have put into documents what XML forbids: bytes that are not UTF-8,
// control characters, and references to control characters. Before the strict parser sees the
// text, each such byte becomes DEL and each such reference "&#127;": names turn DEL into U+FFFD,
// as they would the original, and a one-byte swap keeps the positions in error texts.
class LenientText {
public:
    // Appends the cleaned text of the piece to `out`; the last few bytes may wait for the next
    // piece, to see a whole character or reference.
    void clean(std::string_view piece, bool last, std::string& out) {
        held_.append(piece);
        const std::string_view text = held_;
        constexpr std::size_t kLongest = 16; // a UTF-8 sequence or a reference we rewrite
        const std::size_t stop = last ? text.size() : text.size() - std::min(text.size(), kLongest);
        std::size_t i = 0;
        while (i < stop) {
            // Printable ASCII other than '&' goes in one piece.
            std::size_t run = i;
            while (run < stop && text[run] >= ' ' && text[run] < '\x7F' && text[run] != '&')
                ++run;
            out.append(text.substr(i, run - i));
            i = run;
            if (i == stop)
                break;
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '&') {
                i += reference(text.substr(i), out);
            } else if (c < 0x80) {
                out += c < 0x20 && !isXmlSpace(char(c)) ? '\x7F' : char(c);
                ++i;
            } else {
                const std::string_view sequence =
                    text.substr(i, utf8SequenceLength(text.substr(i)));
                if (sequence.empty() || sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF") {
                    out.append(std::max<std::size_t>(sequence.size(), 1), '\x7F');
                    i += std::max<std::size_t>(sequence.size(), 1);
                } else {
                    out.append(sequence);
                    i += sequence.size();
                }
            }
        }
        held_.erase(0, i);
    }

private:
    // Copies the reference at the start of the text, or rewrites it when it names a control
    // character; returns the bytes used.
    static std::size_t reference(std::string_view text, std::string& out) {
        std::size_t i = 1;
        unsigned base = 10;
        if (text.size() > 2 && text[1] == '#') {
            i = 2;
            if (text[2] == 'x') {
                base = 16;
                i = 3;
            }
            std::uint32_t value = 0;
            const std::size_t digits = i;
            for (; i < text.size() && i < 16; ++i) {
                const char d = text[i];
                const int digit = d >= '0' && d <= '9'                 ? d - '0'
                                  : base == 16 && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                  : base == 16 && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                       : -1;
                if (digit < 0)
                    break;
                value = value * base + unsigned(digit);
            }
            // &#0; stays as it is: it never was a character, and the parser says so.
            if (i > digits && i < text.size() && text[i] == ';' && value > 0 && value < 0x20 &&
                value != '\t' && value != '\n' && value != '\r') {
                out += "&#127;";
                return i + 1;
            }
        }
        out += '&';
        return 1;
    }

    std::string held_;
};

// The encoding named by the XML declaration at the start of the text, empty when it names none.
std::string_view declaredEncoding(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.substr(0, 5) != "<?xml")
        return {};
    text = text.substr(0, text.find("?>"));
    const std::size_t name = text.find("encoding");
    if (name == std::string_view::npos)
        return {};
    text.remove_prefix(name + 8);
    const std::size_t open = text.find_first_of("\"'");
    if (open == std::string_view::npos)
        return {};
    const char quote = text[open];
    text.remove_prefix(open + 1);
    return text.substr(0, text.find(quote));
}

bool isUtf8(std::string_view encoding) {
    if (encoding.empty())
        return true;
    std::string lower(encoding);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "utf-8" || lower == "utf8";
}

// What the parser is inside of.
enum class Frame {
    Plist,   // the <plist> wrapper
    Dict,    // a dictionary being read
    Key,     // the text of a <key>
    Text,    // the text of a <string>, <real> or <integer>
    Skipped, // <array>, <data>, <date>, <true>, <false> and everything inside them
};

struct OpenElement {
    Frame frame = Frame::Skipped;
    std::string name;
    XML_Size line = 0, column = 0; // where it starts, for error texts
    // Dict: the entries so far, an index of their keys once there are many, and the key read
    // last, waiting for its value.
    std::vector<Dictionary::Entry> entries;
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    std::optional<std::string> key;
    bool hasValue = false; // Plist: its one value was seen
};

class Reader {
public:
    Reader(const std::string& name, const EntryHandler& handler) : name_(name), handler_(handler) {}

    ~Reader() {
        if (parser_)
            XML_ParserFree(parser_);
    }

    // Parses the next piece of the text; false once there is an error.
    bool feed(std::string_view piece, bool last) {
        if (!error_.empty())
            return false;
        if (parser_)
            return parse(piece, last);
        head_.append(piece);
        bool utf16 = false;
        if (const std::optional<const char*> reason = judgeHead(last, utf16)) {
            if (!*reason)
                return true; // not enough seen yet
            error_ = name_ + ": " + *reason;
            return false;
        }
        createParser(utf16 || !isUtf8(declaredEncoding(head_)));
        const std::string head = std::move(head_);
        return parse(head, last);
    }

    PropertyListReadResult result() {
        if (!error_.empty())
            return {Dictionary(), FileOutcome::failure(error_)};
        return {std::move(*root_), FileOutcome()};
    }

private:
    // Judges the first bytes: a binary property list, an empty file and text that is not XML
    // are said at once. Nothing when the parser may start (utf16 tells how to read the text),
    // a null reason when more bytes are needed.
    std::optional<const char*> judgeHead(bool last, bool& utf16) const {
        std::string_view head = head_;
        if (head.size() < 8 && !last)
            return nullptr;
        if (head.substr(0, 8) == "bplist00")
            return "a binary property list, which Gravitas does not read; convert it to XML "
                   "first, for instance with: plistutil -i FILE -o NEW.nbs -f xml";
        utf16 = head.substr(0, 2) == "\xFE\xFF" || head.substr(0, 2) == "\xFF\xFE";
        if (utf16)
            return std::nullopt;
        if (head.substr(0, 3) == "\xEF\xBB\xBF")
            head.remove_prefix(3);
        while (!head.empty() && isXmlSpace(head.front()))
            head.remove_prefix(1);
        if (head.empty() && last)
            return "not a property list: the file is empty";
        if (head.empty())
            // Blanks only so far: wait a while, then let the parser judge.
            return head_.size() < kChunkSize ? std::optional<const char*>(nullptr) : std::nullopt;
        if (head.front() != '<')
            return "not a property list: the file is not XML";
        return std::nullopt;
    }

    // Text in another encoding than UTF-8 (UTF-16 by its byte order mark, ISO-8859-1 or US-ASCII
    // by the declaration) goes to the parser as it is, strictly; UTF-8 goes through LenientText.
    void createParser(bool otherEncoding) {
        parser_ = XML_ParserCreate(otherEncoding ? nullptr : "UTF-8");
        if (!otherEncoding)
            lenient_ = std::make_unique<LenientText>();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Reader::onStart, &Reader::onEnd);
        XML_SetCharacterDataHandler(parser_, &Reader::onText);
        XML_SetEntityDeclHandler(parser_, &Reader::onEntityDeclaration);
        XML_SetSkippedEntityHandler(parser_, &Reader::onSkippedEntity);
    }

    bool parse(std::string_view piece, bool last) {
        std::string_view text = piece;
        if (lenient_) {
            cleaned_.clear();
            lenient_->clean(piece, last, cleaned_);
            text = cleaned_;
        }
        if (XML_Parse(parser_, text.data(), int(text.size()), last) == XML_STATUS_ERROR)
            failAt("not a property list: " +
                       std::string(XML_ErrorString(XML_GetErrorCode(parser_))),
                   XML_GetErrorLineNumber(parser_), XML_GetErrorColumnNumber(parser_));
        if (last && error_.empty() && !root_)
            failAt("the property list holds no value", XML_GetCurrentLineNumber(parser_),
                   XML_GetCurrentColumnNumber(parser_));
        return error_.empty();
    }

    static Reader& self(void* data) { return *static_cast<Reader*>(data); }

    static void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) {
        self(data).fail("entity declarations are not allowed");
    }

    static void XMLCALL onSkippedEntity(void* data, const XML_Char*, int) {
        self(data).fail("invalid or undefined entity reference");
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char**) {
        self(data).startElement(name);
    }

    static void XMLCALL onEnd(void* data, const XML_Char*) { self(data).endElement(); }

    static void XMLCALL onText(void* data, const XML_Char* text, int length) {
        self(data).characters(std::string_view(text, std::size_t(length)));
    }

    // Stops the parser with "FILE: reason (line L, column C)" at the current place, or at the
    // start of the element.
    void fail(const std::string& reason) {
        failAt(reason, XML_GetCurrentLineNumber(parser_), XML_GetCurrentColumnNumber(parser_));
        XML_StopParser(parser_, XML_FALSE);
    }
    void fail(const std::string& reason, const OpenElement& element) {
        failAt(reason, element.line, element.column);
        XML_StopParser(parser_, XML_FALSE);
    }

    void failAt(const std::string& reason, XML_Size line, XML_Size column) {
        if (!error_.empty())
            return;
        error_ = name_ + ": " + reason + " (line " + formatI(std::int64_t(line)) + ", column " +
                 formatI(std::int64_t(column) + 1) + ")";
    }

    bool isContainer(std::string_view name) const { return name == "dict" || name == "array"; }

    void startElement(std::string_view name) {
        if (!error_.empty())
            return;
        if (isContainer(name) && ++depth_ > kMaxPropertyListDepth)
            return fail("nested deeper than " + formatI(kMaxPropertyListDepth) +
                        " dictionaries and arrays");
        if (open_.empty()) {
            if (name == "plist")
                return push(Frame::Plist, name);
            if (!isValueElement(name))
                return fail("not a property list: the root element is " + tag(name));
            return startRootValue(name); // a bare value without <plist>, as other readers allow
        }
        OpenElement& parent = open_.back();
        switch (parent.frame) {
        case Frame::Plist:
            if (parent.hasValue || !isValueElement(name))
                return fail("unexpected content in <plist>");
            parent.hasValue = true;
            return startRootValue(name);
        case Frame::Dict:
            if (!parent.key) {
                if (name != "key")
                    return fail(tag(name) + " without a <key> in <dict>");
                return push(Frame::Key, name);
            }
            if (name == "key")
                return fail("<key> without a value in <dict>");
            return startValue(name);
        case Frame::Key:
        case Frame::Text:
            return fail("unexpected " + tag(name) + " inside " + tag(parent.name));
        case Frame::Skipped:
            return push(Frame::Skipped, name);
        }
    }

    void startRootValue(std::string_view name) {
        if (name != "dict")
            return fail("the property list's root is " + tag(name) + ", not a dictionary");
        push(Frame::Dict, name);
    }

    void startValue(std::string_view name) {
        if (name == "dict")
            push(Frame::Dict, name);
        else if (name == "string" || name == "real" || name == "integer")
            push(Frame::Text, name);
        else if (isValueElement(name))
            push(Frame::Skipped, name);
        else
            fail("unknown element " + tag(name));
    }

    void push(Frame frame, std::string_view name) {
        if (frame == Frame::Key || frame == Frame::Text)
            text_.clear();
        OpenElement& e = open_.emplace_back();
        e.frame = frame;
        e.name = name;
        e.line = XML_GetCurrentLineNumber(parser_);
        e.column = XML_GetCurrentColumnNumber(parser_);
    }

    void characters(std::string_view text) {
        if (!error_.empty() || open_.empty())
            return;
        OpenElement& e = open_.back();
        switch (e.frame) {
        case Frame::Key:
        case Frame::Text:
            text_.append(text);
            break;
        case Frame::Plist:
            if (!isBlankText(text))
                fail("unexpected content in <plist>");
            break;
        case Frame::Dict:
            if (!isBlankText(text))
                fail("unexpected text in <dict>");
            break;
        case Frame::Skipped:
            break;
        }
    }

    void endElement() {
        if (!error_.empty())
            return;
        OpenElement e = std::move(open_.back());
        open_.pop_back();
        if (isContainer(e.name))
            --depth_;
        if (e.frame == Frame::Plist) {
            if (!e.hasValue)
                fail("the property list holds no value");
            return;
        }
        if (e.frame == Frame::Key) {
            open_.back().key = text_;
            return;
        }
        std::optional<Value> value;
        switch (e.frame) {
        case Frame::Dict:
            if (e.key)
                return fail("<key> without a value in <dict>");
            value.emplace(Dictionary(std::move(e.entries)));
            break;
        case Frame::Text:
            if (!textValue(e, value))
                return;
            break;
        case Frame::Skipped:
            if (e.name == "true" || e.name == "false")
                value.emplace(e.name == "true");
            break;
        default:
            break;
        }
        // The root dictionary, or a value in the dictionary that holds it.
        if (open_.empty() || open_.back().frame == Frame::Plist) {
            if (value && value->asDictionary())
                root_ = std::move(*value->asDictionary());
            return;
        }
        OpenElement& dict = open_.back();
        if (dict.frame != Frame::Dict)
            return; // inside something skipped
        std::string key = std::move(*dict.key);
        dict.key.reset();
        if (handler_ && value) {
            if (const std::optional<EntryPlace> place = placeOfEntry()) {
                if (const FileOutcome taken = handler_(*place, key, value); !taken.ok())
                    return fail(taken.error(), e);
            }
        }
        if (value)
            store(dict, std::move(key), std::move(*value));
    }

    // Where an entry of the innermost open dictionary stands, or nothing when that dictionary is
    // inside something skipped.
    std::optional<EntryPlace> placeOfEntry() const {
        const std::size_t root = open_.front().frame == Frame::Plist ? 1 : 0;
        for (std::size_t i = root; i < open_.size(); ++i)
            if (open_[i].frame != Frame::Dict)
                return std::nullopt;
        EntryPlace place;
        place.depth = int(open_.size() - 1 - root);
        if (place.depth >= 1)
            place.section = &*open_[root].key;
        if (place.depth >= 2)
            place.entry = &*open_[root + 1].key;
        return place;
    }

    bool textValue(const OpenElement& e, std::optional<Value>& value) {
        if (e.name == "string") {
            value.emplace(text_);
        } else if (e.name == "real") {
            const std::optional<double> number = parseWholeNumber(text_);
            if (!number) {
                fail("invalid real " + quotedInput(text_), e);
                return false;
            }
            value.emplace(*number);
        } else if (!readInteger(text_, value)) {
            fail("invalid integer " + quotedInput(text_), e);
            return false;
        }
        return true;
    }

    // Decimal or "0x" hexadecimal, with an optional sign. Beyond the range of a signed 64-bit
    // integer (other tools write up to 2^64 - 1) a decimal integer keeps its magnitude as the
    // nearest double; a hexadecimal one saturates. False when the text is no integer.
    static bool readInteger(std::string_view text, std::optional<Value>& stored) {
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
        if (t.empty())
            return false;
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
                return false;
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
                overflow = true;
            else
                magnitude = magnitude * base + digit;
        }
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

    // A repeated key keeps its first place and takes the last value.
    static void store(OpenElement& dict, std::string key, Value value) {
        auto& entries = dict.entries;
        constexpr std::size_t kLinear = 16;
        // A body's dictionary holds some fourteen entries: room for them at once.
        if (entries.empty())
            entries.reserve(kLinear);
        if (entries.size() < kLinear) {
            for (auto& e : entries) {
                if (e.first == key) {
                    e.second = std::move(value);
                    return;
                }
            }
        } else {
            if (!dict.index) {
                dict.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < entries.size(); ++i)
                    dict.index->emplace(entries[i].first, i);
            }
            auto& index = *dict.index;
            const auto [it, added] = index.emplace(key, entries.size());
            if (!added) {
                entries[it->second].second = std::move(value);
                return;
            }
        }
        entries.emplace_back(std::move(key), std::move(value));
    }

    const std::string& name_;
    EntryHandler handler_;
    XML_Parser parser_ = nullptr;
    std::unique_ptr<LenientText> lenient_;
    std::string head_;
    std::string cleaned_;
    std::vector<OpenElement> open_;
    // The text of the <key>, <string>, <real> or <integer> open, which hold no elements.
    std::string text_;
    int depth_ = 0;
    std::optional<Dictionary> root_;
    std::string error_;
};

} // namespace

PropertyListReadResult parsePropertyList(std::string_view bytes, const std::string& name) {
    if (bytes.size() > kMaxPropertyListBytes)
        return {Dictionary(),
                FileOutcome::failure(fileTooLarge(name, bytes.size(), kMaxPropertyListBytes))};
    Reader reader(name, {});
    do {
        const std::string_view piece = bytes.substr(0, kChunkSize);
        bytes.remove_prefix(piece.size());
        if (!reader.feed(piece, bytes.empty()))
            break;
    } while (!bytes.empty());
    return reader.result();
}

PropertyListReadResult readPropertyListFile(const std::string& path, const EntryHandler& handler) {
    Reader reader(path, handler);
    const FileOutcome read =
        readInputFile(path, kMaxPropertyListBytes,
                      [&](std::string_view piece) { return reader.feed(piece, piece.empty()); });
    if (!read.ok())
        return {Dictionary(), read};
    return reader.result();
}

} // namespace gravitas
