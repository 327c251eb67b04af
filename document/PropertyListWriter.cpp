/*
 * Turns dictionaries and values into an XML property list that is appended to a caller's string,
 * streamed to a FILE or merely counted. Output collects in buffer_, which is the writer's own
 * string or the caller's. The constructors put the header there, startEntry() prepares the line of
 * each key and value, and finish() adds the closing tag and reports the first write error. An
 * opening tag is held back through openPending_ until the dictionary is known to have entries.
 * writePropertyListFile runs its emitter twice, first to measure the document and then to write
 * it.
 */
#include "NumberText.h"
#include "PropertyListFile.h"

#include "AtomicFile.h"
#include "CleanText.h"

#include <cerrno>
#include <cstring>

namespace gravitas {

namespace {

constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                     "<plist version=\"1.0\">\n";
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

// True for the characters XML 1.0 cannot hold, even as references.
bool forbiddenInXml(std::string_view sequence) {
    if (sequence.size() == 1) {
        const auto c = static_cast<unsigned char>(sequence[0]);
        return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    }
    return sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
}

} // namespace

// With neither a file nor a text set, the writer only counts: flushIfFull() and finish() add the
// buffer's size to flushed_ and drop the bytes.
PropertyListWriter::PropertyListWriter() : buffer_(ownBuffer_) {
    buffer_ += kHeader;
}

PropertyListWriter::PropertyListWriter(std::FILE* out) : out_(out), buffer_(ownBuffer_) {
    buffer_.reserve(kFlushSize + 4096);
    buffer_ += kHeader;
}

// Here buffer_ is the caller's string itself, so the string must outlive the writer, and whatever
// it already holds stays in front of the header.
PropertyListWriter::PropertyListWriter(std::string& text) : text_(&text), buffer_(text) {
    buffer_ += kHeader;
}

void PropertyListWriter::indent() {
    buffer_.append(static_cast<std::size_t>(depth_), '\t');
}

// Writes the "<dict>" of a dictionary that turns out to have entries.
void PropertyListWriter::startEntry() {
    flushIfFull();
    // Only the innermost dictionary can be pending, because opening a nested one passes through
    // here and writes its parent's tag first. openDictionary() has already indented this line.
    if (openPending_) {
        buffer_ += "<dict>\n";
        openPending_ = false;
    }
    indent();
}

void PropertyListWriter::openDictionary() {
    if (depth_ > 0)
        startEntry();
    openPending_ = true;
    ++depth_;
}

// The depth drops first so that "</dict>" lines up with its "<dict>". An empty dictionary gets
// "<dict/>" on the line openDictionary() indented, hence no indent in that branch.
void PropertyListWriter::closeDictionary() {
    --depth_;
    if (openPending_) {
        buffer_ += "<dict/>\n";
        openPending_ = false;
    } else {
        indent();
        buffer_ += "</dict>\n";
    }
    flushIfFull();
}

void PropertyListWriter::key(std::string_view text) {
    startEntry();
    buffer_ += "<key>";
    appendText(text);
    buffer_ += "</key>\n";
}

// The text goes in unescaped, so it must hold no markup characters, as with the formatted numbers
// value() passes.
void PropertyListWriter::element(const char* tag, std::string_view text) {
    startEntry();
    buffer_ += '<';
    buffer_ += tag;
    buffer_ += '>';
    buffer_ += text;
    buffer_ += "</";
    buffer_ += tag;
    buffer_ += ">\n";
}

void PropertyListWriter::value(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Real:
        element("real", formatRoundTrip(*value.asReal()));
        break;
    case Value::Kind::Integer:
        element("integer", formatI(*value.asInteger()));
        break;
    case Value::Kind::Boolean:
        startEntry();
        buffer_ += *value.asBoolean() ? "<true/>\n" : "<false/>\n";
        break;
    case Value::Kind::String:
        startEntry();
        buffer_ += "<string>";
        appendText(*value.asString());
        buffer_ += "</string>\n";
        break;
    case Value::Kind::Dictionary:
        dictionary(*value.asDictionary());
        break;
    }
}

void PropertyListWriter::dictionary(const Dictionary& dictionary) {
    openDictionary();
    for (const auto& [k, v] : dictionary) {
        key(k);
        value(v);
    }
    closeDictionary();
}

// Consumes one character per turn, so "a<b" becomes "a&lt;b" and a multi-byte sequence is copied
// or replaced as a whole.
void PropertyListWriter::appendText(std::string_view text) {
    while (!text.empty()) {
        const char c = text[0];
        std::size_t length = 1;
        switch (c) {
        case '&':
            buffer_ += "&amp;";
            break;
        case '<':
            buffer_ += "&lt;";
            break;
        case '>':
            buffer_ += "&gt;";
            break;
        case '\r':
            // A raw carriage return would be read back as a line feed.
            buffer_ += "&#13;";
            break;
        default:
            length = utf8SequenceLength(text);
            // A malformed sequence costs one byte only, and decoding resumes at the next byte, so
            // valid text after it is kept.
            if (length == 0) {
                length = 1;
                buffer_ += kReplacementCharacter;
            } else if (forbiddenInXml(text.substr(0, length))) {
                buffer_ += kReplacementCharacter;
            } else {
                buffer_.append(text.substr(0, length));
            }
        }
        text.remove_prefix(length);
    }
}

// Called between elements, so one long string can take the buffer well past kFlushSize. A text
// target is left alone, since clearing it would lose the result.
void PropertyListWriter::flushIfFull() {
    if (buffer_.size() < kFlushSize || text_)
        return;
    // After the first failure nothing more is written and the first message is kept, but the bytes
    // still count towards flushed_.
    if (out_ && error_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
        error_ = std::strerror(errno);
    flushed_ += buffer_.size();
    buffer_.clear();
}

FileOutcome PropertyListWriter::finish() {
    buffer_ += "</plist>\n";
    // The flush matters because fwrite may leave bytes in the stream's own buffer, where a full
    // disk would go unnoticed.
    if (out_ && error_.empty() &&
        (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size() ||
         std::fflush(out_) != 0))
        error_ = std::strerror(errno);
    if (!text_) {
        flushed_ += buffer_.size();
        buffer_.clear();
    }
    return error_.empty() ? FileOutcome() : FileOutcome::failure(error_);
}

std::string propertyListText(const Dictionary& dictionary) {
    std::string text;
    PropertyListWriter writer(text);
    writer.dictionary(dictionary);
    (void)writer.finish(); // a text cannot fail
    return text;
}

FileOutcome writePropertyListFile(const std::string& path, const PropertyListEmitter& emit) {
    // The emitter must produce the same document on both runs, or the size checked here is not
    // that of the file written. A document of exactly kMaxPropertyListBytes is still accepted.
    PropertyListWriter counter;
    emit(counter);
    (void)counter.finish();
    if (counter.size() > kMaxPropertyListBytes)
        return FileOutcome::failure(
            path + ": the document would take " +
            formatI(static_cast<std::int64_t>(counter.size())) + " bytes, more than the " +
            formatI(kMaxPropertyListBytes >> 20) +
            " MiB a document can have to be opened again; nothing was written");
    return writeFileAtomically(path, StreamWriter([&](std::FILE* out) {
                                   PropertyListWriter writer(out);
                                   emit(writer);
                                   return writer.finish();
                               }));
}

FileOutcome writePropertyListFile(const std::string& path, const Dictionary& dictionary) {
    return writePropertyListFile(
        path, [&](PropertyListWriter& writer) { writer.dictionary(dictionary); });
}

} // namespace gravitas
