#pragma once

#include "Dictionary.h"
#include "FileOutcome.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gravitas {

// XML property lists whose root is a dictionary, read with expat. Arrays, data and dates are
// skipped wherever they stand; entity declarations, nesting deeper than kMaxPropertyListDepth
// dictionaries and arrays, and files larger than kMaxPropertyListBytes are refused. What our own
// and other writers have put there although XML forbids it (bytes that are not UTF-8, control
// characters, references to control characters) reads as DEL, which names turn into U+FFFD.
inline constexpr int kMaxPropertyListDepth = 64;
inline constexpr std::size_t kMaxPropertyListBytes = std::size_t{256} << 20;

struct PropertyListReadResult {
    Dictionary dictionary;
    FileOutcome outcome; // "FILE: reason" on failure
};

// Where an entry of a dictionary stands: depth 0 in the root dictionary, 1 in a section (a
// dictionary that is the value of a root entry), 2 in a dictionary of a section, and so on; with
// the keys of its section and of its entry in the section where it has them.
struct EntryPlace {
    int depth = 0;
    const std::string* section = nullptr;
    const std::string* entry = nullptr;
};
// The file is read piece by piece and never held whole. The handler, when there is one, is given
// each entry of a dictionary as soon as it is read (inner entries first): it may take the value
// away (reset it) instead of leaving it in its dictionary, and stops the reading with a failure
// it returns (read as "FILE: reason (line L, column C)").
using EntryHandler = std::function<FileOutcome(const EntryPlace& place, const std::string& key,
                                               std::optional<Value>& value)>;
PropertyListReadResult readPropertyListFile(const std::string& path,
                                            const EntryHandler& handler = {});
// `name` stands for the file in error texts.
PropertyListReadResult parsePropertyList(std::string_view bytes, const std::string& name);

// Writes the XML text of a property list piece by piece (the usual declaration and DOCTYPE, tab
// indentation, reals that read back exactly) into a file, into a text, or nowhere, only counting
// its bytes. The text is XML 1.0 in UTF-8: bytes that are not valid UTF-8, control characters
// other than tab, line feed and carriage return, U+FFFE and U+FFFF are written as U+FFFD.
class PropertyListWriter {
public:
    // Counts the bytes only.
    PropertyListWriter();
    explicit PropertyListWriter(std::FILE* out);
    explicit PropertyListWriter(std::string& text);
    PropertyListWriter(const PropertyListWriter&) = delete;
    PropertyListWriter& operator=(const PropertyListWriter&) = delete;

    // The root dictionary, or the value of the key just written; key and value pairs follow.
    void openDictionary();
    void closeDictionary();
    void key(std::string_view text);
    void value(const Value& value);
    void dictionary(const Dictionary& dictionary);
    // Ends the document and writes what is buffered; on failure, the reason.
    FileOutcome finish();
    // The bytes written so far, what is buffered included.
    std::uint64_t size() const { return flushed_ + buffer_.size(); }

private:
    void startEntry();
    void indent();
    void element(const char* tag, std::string_view text);
    void appendText(std::string_view text);
    void flushIfFull();

    std::FILE* out_ = nullptr;
    std::string* text_ = nullptr;
    std::string ownBuffer_;
    std::string& buffer_;
    std::uint64_t flushed_ = 0;
    int depth_ = 0;
    bool openPending_ = false;
    std::string error_;
};

// The whole text of a dictionary.
std::string propertyListText(const Dictionary& dictionary);

// Writes what `emit` writes (its root dictionary) to the file atomically (AtomicFile.h); refused
// before anything is written when the text would be larger than a reader accepts. "FILE:
// reason" on failure.
using PropertyListEmitter = std::function<void(PropertyListWriter&)>;
FileOutcome writePropertyListFile(const std::string& path, const PropertyListEmitter& emit);
FileOutcome writePropertyListFile(const std::string& path, const Dictionary& dictionary);

} // namespace gravitas
