#include "NumberText.h"
#include "PropertyListFile.h"

#include "AtomicFile.h"

namespace {

void appendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            // A carriage return would be read back as a line feed, so it goes as a reference,
            // like the other control characters.
            if (u < 0x20 && c != '\t' && c != '\n') {
                out += "&#";
                out += formatI(u);
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

void appendElement(std::string& out, const char* tag, const std::string& text) {
    out += '<';
    out += tag;
    out += '>';
    out += text;
    out += "</";
    out += tag;
    out += ">\n";
}

void appendDictionary(std::string& out, const Dictionary& dict, int depth);

void appendValue(std::string& out, const Value& value, int depth) {
    switch (value.kind()) {
    case Value::Kind::Real:
        appendElement(out, "real", formatRoundTrip(*value.asReal()));
        break;
    case Value::Kind::Integer:
        appendElement(out, "integer", formatI(*value.asInteger()));
        break;
    case Value::Kind::Boolean:
        out += *value.asBoolean() ? "<true/>\n" : "<false/>\n";
        break;
    case Value::Kind::String:
        out += "<string>";
        appendEscaped(out, *value.asString());
        out += "</string>\n";
        break;
    case Value::Kind::Dictionary:
        appendDictionary(out, *value.asDictionary(), depth);
        break;
    }
}

void appendDictionary(std::string& out, const Dictionary& dict, int depth) {
    if (dict.empty()) {
        out += "<dict/>\n";
        return;
    }
    out += "<dict>\n";
    for (const auto& [key, value] : dict) {
        out.append(depth + 1, '\t');
        out += "<key>";
        appendEscaped(out, key);
        out += "</key>\n";
        out.append(depth + 1, '\t');
        appendValue(out, value, depth + 1);
    }
    out.append(depth, '\t');
    out += "</dict>\n";
}

} // namespace

std::string propertyListText(const Dictionary& dictionary) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    appendDictionary(out, dictionary, 0);
    out += "</plist>\n";
    return out;
}

std::string writePropertyListFile(const std::string& path, const Dictionary& dictionary) {
    return writeFileAtomically(path, propertyListText(dictionary));
}
