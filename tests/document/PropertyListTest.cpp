/*
 * Tests the property-list reader and writer, first on text in memory and then on files. The text
 * tests fix the written layout, check that values survive a round trip, and pin down how the
 * reader treats other writers' forms, extreme integers, forbidden characters and malformed input.
 * The file tests cover errors from the file system, the size limit on both reading and writing,
 * and a folder of sample lists. Most documents are built by plist(), whose fixed header decides
 * the line numbers that the error messages are checked for.
 */
#include "FileOutcomeChecks.h"
#include "PropertyListFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gravitas;

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string plist(const std::string& body) {
    return kHeader + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A failed parse is recorded but does not stop the test, so callers that look up a key check for
// null before they use it.
Dictionary parsed(const std::string& text) {
    PropertyListReadResult r = parsePropertyList(text, "test.nbs");
    EXPECT_TRUE(succeeded(r.outcome));
    return r.dictionary;
}

// Entries must come out in the order they were set, not sorted, with one more tab for each level
// of nesting. The empty "Views" dictionary shrinks to a single <dict/> tag.
TEST(PropertyListWriter, WritesTheUsualLayout) {
    Dictionary inner;
    inner.set("Mass", 2.5);
    inner.set("Body name", "A & <B>");
    Dictionary d;
    d.set("Time step", 0.01);
    d.set("Adaptive time stepping", false);
    d.set("Trace history points", 20000);
    d.set("Bodies", inner);
    d.set("Views", Dictionary());
    EXPECT_EQ(propertyListText(d), kHeader + "<plist version=\"1.0\">\n"
                                             "<dict>\n"
                                             "\t<key>Time step</key>\n"
                                             "\t<real>0.01</real>\n"
                                             "\t<key>Adaptive time stepping</key>\n"
                                             "\t<false/>\n"
                                             "\t<key>Trace history points</key>\n"
                                             "\t<integer>20000</integer>\n"
                                             "\t<key>Bodies</key>\n"
                                             "\t<dict>\n"
                                             "\t\t<key>Mass</key>\n"
                                             "\t\t<real>2.5</real>\n"
                                             "\t\t<key>Body name</key>\n"
                                             "\t\t<string>A &amp; &lt;B&gt;</string>\n"
                                             "\t</dict>\n"
                                             "\t<key>Views</key>\n"
                                             "\t<dict/>\n"
                                             "</dict>\n"
                                             "</plist>\n");
}

TEST(PropertyList, EveryKindRoundTripsExactly) {
    Dictionary deep;
    deep.set("level", 3);
    Dictionary nested;
    nested.set("deeper", deep);
    nested.set("", "empty key");
    Dictionary d;
    // Values at the edges of a double: negative zero, the smallest subnormal, the largest finite
    // value, a third, which has no short decimal form, and the non-finite ones. As NAN is among
    // them, the comparison at the end can pass only if Dictionary's equality counts NaN as equal
    // to NaN.
    const double reals[] = {0.1,      -0.0,      1e-300,      4.9406564584124654e-324,
                            DBL_MAX,  -DBL_MIN,  1.0 / 3.0,   NAN,
                            INFINITY, -INFINITY, 6.67259e-11, 123456789012345678.0};
    for (int i = 0; const double r : reals)
        d.set("real " + std::to_string(i++), r);
    d.set("int min", INT64_MIN);
    d.set("int max", INT64_MAX);
    d.set("yes", true);
    d.set("no", false);
    // XML forbids a literal "]]>" in ordinary text, so this needs escaping even outside a CDATA
    // section.
    d.set("markup", "a<b>&c]]>\"'");
    d.set("unicode", "Γαλαξίας ☄ 🪐");
    d.set("control", "tab\tline\ncarriage\r");
    // A string of blanks is content and must not be trimmed, unlike the blanks around a number.
    d.set("blanks", "   ");
    d.set("nested", nested);
    const std::string text = propertyListText(d);
    EXPECT_EQ(parsed(text), d) << text;
}

TEST(PropertyListReader, ReadsWhatOtherWritersProduce) {
    // Starts with a byte order mark and has a comment but no DOCTYPE. Numbers may have blanks
    // around them, and CDATA, plain text and character references within one element have to join
    // into one string.
    const Dictionary d = parsed(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a comment -->\n<plist version=\"1.0\"><dict>"
        "<key>cdata <![CDATA[<&>]]></key><string><![CDATA[x&y]]> &#233;&#x1F600;&quot;</string>"
        "<key>hex</key><integer> 0x1F </integer>"
        "<key>negative</key><integer>-42</integer>"
        "<key>too big</key><integer>18446744073709551615</integer>"
        "<key>too small</key><integer>-99999999999999999999999</integer>"
        "<key>hex too big</key><integer>0x1FFFFFFFFFFFFFFFF</integer>"
        "<key>spaced real</key><real>\n 2.5e3 \n</real>"
        "<key>special</key><real>-Infinity</real>"
        "<key>array</key><array><integer>1</integer><dict><key>k</key><true/></dict></array>"
        "<key>data</key><data>AAEC</data>"
        "<key>date</key><date>2001-01-01T00:00:00Z</date>"
        "<key>dup</key><integer>1</integer>"
        "<key>last</key><string></string>"
        "<key>dup</key><integer>2</integer>"
        "<key>empty</key><dict/>"
        "</dict></plist>");
    // The list of keys shows two rules at once. The array, the data and the date are read past and
    // leave no entry, and "dup" stays in its first place, before "last", although its value is
    // that of the second occurrence.
    std::string order;
    for (const auto& [key, value] : d)
        order += key + "|";
    EXPECT_EQ(
        order,
        "cdata <&>|hex|negative|too big|too small|hex too big|spaced real|special|dup|last|empty|");
    // CDATA gives "x&y", and the space and three references after it add é, U+1F600 as four bytes
    // of UTF-8, and a quotation mark.
    EXPECT_EQ(*d.find("cdata <&>")->asString(), "x&y \xC3\xA9\xF0\x9F\x98\x80\"");
    EXPECT_EQ(*d.find("hex")->asInteger(), 31);
    EXPECT_EQ(*d.find("negative")->asInteger(), -42);
    // Decimal integers beyond 64 bits keep their magnitude as the nearest double; hex saturates.
    EXPECT_EQ(*d.find("too big")->asReal(), 18446744073709551615.0);
    EXPECT_EQ(*d.find("too small")->asReal(), -99999999999999999999999.0);
    EXPECT_EQ(*d.find("hex too big")->asInteger(), INT64_MAX);
    EXPECT_EQ(*d.find("spaced real")->asReal(), 2500.0);
    EXPECT_EQ(*d.find("special")->asReal(), -INFINITY);
    EXPECT_EQ(*d.find("dup")->asInteger(), 2);
    EXPECT_EQ(*d.find("last")->asString(), "");
    EXPECT_TRUE(d.find("empty")->asDictionary()->empty());
}

// Each sign's 64-bit limit stays an integer; one past it, a decimal integer is the nearest double
// however close to the limit it is, and a hexadecimal one saturates.
TEST(PropertyListReader, TextThatXmlForbidsReadsAsDelAndOtherEncodingsAsDeclared) {
    const std::string body = "<dict><key>n</key><string>";
    const std::string end = "</string></dict></plist>";
    // Each control character that XML forbids becomes one DEL, whether raw or written as a
    // reference. For invalid UTF-8 the count goes by bytes, so the three bytes of U+FFFF give
    // three. A raw CR LF is read as a single LF, while the reference &#13; keeps its carriage
    // return. The first case gives its length, 12, because it contains a NUL.
    const struct {
        const char* name;
        std::string text;
        std::string value;
    } cases[] = {
        {"raw controls and NUL",
         "<plist>" + body +
             std::string("a\x01"
                         "b\x1B"
                         "c\0d\te\r\nf",
                         12) +
             end,
         "a\x7F"
         "b\x7F"
         "c\x7F"
         "d\te\nf"},
        {"invalid UTF-8", "<plist>" + body + "x\xFF\xC3(\xEF\xBF\xBFy" + end,
         "x\x7F\x7F(\x7F\x7F\x7Fy"},
        {"references to controls", "<plist>" + body + "&#1;&#x1B;&#9;&#13;&#233;" + end,
         "\x7F\x7F\t\r\xC3\xA9"},
        {"ISO-8859-1",
         "<?xml version='1.0' encoding='ISO-8859-1'?><plist>" + body + "W\xE9lt" + end,
         "W\xC3\xA9lt"},
        {"UTF-16",
         [&] {
             const std::string ascii =
                 "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist>" + body + "Welt" + end;
             // The byte order mark FF FE announces little-endian UTF-16, so each character below
             // is its ASCII byte followed by a zero byte. That simple widening works because the
             // text is pure ASCII.
             std::string utf16 = "\xFF\xFE";
             for (const char c : ascii)
                 utf16 += std::string{c, '\0'};
             return utf16;
         }(),
         "Welt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dictionary d = parsed(c.text);
        ASSERT_NE(d.find("n"), nullptr);
        EXPECT_EQ(*d.find("n")->asString(), c.value);
    }
}

TEST(PropertyListReader, IntegersAtTheLimitsOf64Bits) {
    // The limits are 2^63 - 1 and -2^63. The double 9223372036854775808.0 is exactly 2^63, but
    // -9223372036854775809 has no double of its own and rounds to -2^63, so the expected real has
    // the same magnitude as INT64_MIN.
    const struct {
        const char* text;
        Value expected;
    } cases[] = {
        {"9223372036854775807", Value(INT64_MAX)},
        {"-9223372036854775808", Value(INT64_MIN)},
        {"9223372036854775808", Value(9223372036854775808.0)},
        {"9250000000000000000", Value(9.25e18)},
        {"-9223372036854775809", Value(-9223372036854775809.0)},
        {"-9250000000000000000", Value(-9.25e18)},
        {"0x7FFFFFFFFFFFFFFF", Value(INT64_MAX)},
        {"-0x8000000000000000", Value(INT64_MIN)},
        {"0x8000000000000000", Value(INT64_MAX)},
        {"-0x8000000000000001", Value(INT64_MIN)},
    };
    for (const auto& c : cases) {
        const Dictionary d = parsed(
            plist(std::string("<dict><key>n</key><integer>") + c.text + "</integer></dict>"));
        ASSERT_NE(d.find("n"), nullptr) << c.text;
        EXPECT_EQ(*d.find("n"), c.expected) << c.text;
    }
}

TEST(PropertyListReader, ABareDictionaryRootIsAccepted) {
    // Neither an XML declaration nor a <plist> element is required around the dictionary.
    EXPECT_EQ(parsed("<dict><key>a</key><true/></dict>").size(), 1u);
}

TEST(PropertyListReader, ManyEntriesWithRepeatedKeys) {
    // The 1000 entries use 700 keys, so numbers 700 to 999 overwrite keys 0 to 299. Key 5 gets 5
    // and later 705, whereas 699 is set once. Key 0 keeps its place at the front even though 700
    // replaces its value.
    std::string body = "<dict>";
    for (int i = 0; i < 1000; ++i)
        body += "<key>" + std::to_string(i % 700) + "</key><integer>" + std::to_string(i) +
                "</integer>";
    const Dictionary d = parsed(plist(body + "</dict>"));
    ASSERT_EQ(d.size(), 700u);
    EXPECT_EQ(*d.find("5")->asInteger(), 705);
    EXPECT_EQ(*d.find("699")->asInteger(), 699);
    EXPECT_EQ(d.begin()->first, "0");
}

// Repeats the opening text and then the closing text the same number of times, with nothing
// between them; 2 levels of <array> give two opening tags followed by two closing ones.
std::string nested(int levels, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += open;
    for (int i = 0; i < levels; ++i)
        s += close;
    return s;
}

TEST(PropertyListReader, SixtyFourLevelsAreEnough) {
    // The root dictionary and 63 more inside it.
    const std::string text = "<dict>" + nested(63, "<key>k</key><dict>", "</dict>") + "</dict>";
    EXPECT_TRUE(succeeded(parsePropertyList(plist(text), "deep").outcome));
}

TEST(PropertyListReader, MalformedInputGivesAClearError) {
    // With the root this makes 65 dictionaries, one more than the depth that
    // SixtyFourLevelsAreEnough accepts.
    const std::string deepDicts =
        "<dict>" + nested(64, "<key>k</key><dict>", "</dict>") + "</dict>";
    // Arrays count towards the depth although their contents are not kept. At 200000 levels, a
    // reader that recursed without a limit would be likely to run out of stack instead of
    // reporting an error.
    const std::string deepArrays =
        "<dict><key>a</key>" + nested(200000, "<array>", "</array>") + "</dict>";
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"empty file", "", "x.nbs: not a property list: the file is empty"},
        {"blank file", "\xEF\xBB\xBF \n\t", "x.nbs: not a property list: the file is empty"},
        {"not XML", "hello", "x.nbs: not a property list: the file is not XML"},
        {"JPEG", "\xFF\xD8\xFF\xE0", "x.nbs: not a property list: the file is not XML"},
        {"binary property list", std::string("bplist00\xD1\x01\x02", 11),
         "x.nbs: a binary property list, which Gravitas does not read; convert it to XML first, "
         "for instance with: plistutil -i FILE -o NEW.nbs -f xml"},
        {"HTML", "<html><body/></html>", "x.nbs: not a property list: the root element is <html>"},
        {"root array", plist("<array/>"),
         "x.nbs: the property list's root is <array>, not a dictionary (line 4"},
        {"root integer", plist("<integer>-1</integer>"), "not a dictionary"},
        {"empty plist", plist(""), "x.nbs: the property list holds no value"},
        {"two values", plist("<dict/><dict/>"), "unexpected content in <plist>"},
        {"truncated", plist("<dict>\n<key>Time step</key>\n<real>0.01</re"),
         "x.nbs: not a property list: not well-formed (invalid token) (line 7, column 1)"},
        {"cut short", plist("<dict>\n<key>Time step</key>").substr(0, 150), "not a property list"},
        {"65 dictionaries", plist(deepDicts), "nested deeper than 64 dictionaries and arrays"},
        {"200000 arrays", plist(deepArrays), "nested deeper than 64 dictionaries and arrays"},
        {"entity declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY e \"boom\"> ]>\n"
         "<plist><dict><key>a</key><string>&e;</string></dict></plist>",
         "x.nbs: entity declarations are not allowed (line 2, column"},
        {"undefined entity", plist("<dict><key>a</key><string>&e;</string></dict>"),
         "invalid or undefined entity reference"},
        {"bare ampersand", plist("<dict><key>a&amp</key><string/></dict>"),
         "not a property list: not well-formed (invalid token) (line 4, column 17)"},
        {"NUL reference", plist("<dict><key>a</key><string>&#0;</string></dict>"),
         "not a property list: reference to invalid character number (line 4, column 27)"},
        {"bad real", plist("<dict><key>a</key><real>abc</real></dict>"), "invalid real \"abc\""},
        {"comma real", plist("<dict><key>a</key><real>1,5</real></dict>"), "invalid real"},
        {"empty real", plist("<dict><key>a</key><real/></dict>"), "invalid real"},
        {"bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>"),
         "invalid integer \"12x\""},
        {"empty integer", plist("<dict><key>a</key><integer> </integer></dict>"),
         "invalid integer"},
        {"key without value", plist("<dict><key>a</key></dict>"), "<key> without a value"},
        {"two keys", plist("<dict><key>a</key><key>b</key><true/></dict>"),
         "<key> without a value"},
        {"value without key", plist("<dict><true/></dict>"), "<true> without a <key>"},
        {"unknown element", plist("<dict><key>a</key><float>1</float></dict>"),
         "unknown element <float>"},
        {"text in dict", plist("<dict>stray<key>a</key><true/></dict>"), "unexpected text"},
        {"element in string", plist("<dict><key>a</key><string>x<b/></string></dict>"),
         "unexpected <b> inside <string>"},
    };
    for (const auto& c : cases) {
        const PropertyListReadResult r = parsePropertyList(c.text, "x.nbs");
        EXPECT_FALSE(r.outcome.ok()) << c.name;
        const std::string& error = r.outcome.error();
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\"";
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with the name given to the parser.
        EXPECT_EQ(error.rfind("x.nbs: ", 0), 0u) << c.name;
        // A failed parse must not hand out the entries it had read before the error, such as the
        // key in front of a bad value.
        EXPECT_TRUE(r.dictionary.empty()) << c.name;
    }
}

TEST(PropertyListFile, FileErrorsNameTheFileAndTheReason) {
    TempDir dir;
    const std::string missing = dir.file("missing.nbs");
    const std::string folder = dir.path().string();
    const std::string fifo = dir.file("fifo.nbs");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a reader
    // that did so here would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file over the limit: refused from its size, without reading it.
    const std::string huge = dir.file("huge.nbs");
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // 256 MiB plus one byte is the 268435457 that the message must quote. ftruncate extends
        // the file without writing data, so the test costs almost no disk space.
        ASSERT_EQ(::ftruncate(fd, (off_t{256} << 20) + 1), 0);
        ::close(fd);
    }
    const std::string atLimit = dir.file("limit.nbs");
    {
        const int fd = ::open(atLimit.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // 1 MiB of zero bytes, far below the limit. The file passes the size check, is read, and
        // is refused for its content instead.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 20), 0);
        ::close(fd);
    }
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {missing, missing + ": No such file or directory"},
        {folder, folder + ": Is a directory"},
        {fifo, fifo + ": not a regular file"},
        {huge, huge + ": file too large (268435457 bytes; the limit is 256 MiB)"},
        {atLimit, atLimit + ": not a property list:"},
    };
    for (const auto& c : cases) {
        const PropertyListReadResult r = readPropertyListFile(c.path);
        EXPECT_FALSE(r.outcome.ok()) << c.path;
        // Compares only as many characters as the case gives, so the last case can leave open the
        // reason after the colon.
        EXPECT_EQ(r.outcome.error().substr(0, c.error.size()), c.error) << r.outcome.error();
    }
}

TEST(PropertyListFile, UnreadableFileIsReported) {
    // Root is not held back by the permission bits, so the read below would succeed and the test
    // would fail for no good reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir dir;
    const std::string path = dir.file("locked.nbs");
    // The content is a valid list, which leaves the permissions as the one possible cause of
    // failure.
    writeFile(path, plist("<dict/>"));
    ::chmod(path.c_str(), 0);
    EXPECT_TRUE(failedWith(readPropertyListFile(path).outcome, path + ": Permission denied"));
}

TEST(PropertyListFile, WritesAtomicallyAndReadsBack) {
    TempDir dir;
    const std::string path = dir.file("doc.nbs");
    Dictionary d;
    d.set("World name", "Saved");
    ASSERT_TRUE(succeeded(writePropertyListFile(path, d)));
    const PropertyListReadResult r = readPropertyListFile(path);
    ASSERT_TRUE(succeeded(r.outcome));
    EXPECT_EQ(r.dictionary, d);
    // The folder "none" does not exist; the writer reports that rather than creating it.
    const std::string bad = dir.file("none/doc.nbs");
    EXPECT_TRUE(failedWith(writePropertyListFile(bad, d), bad + ": No such file or directory"));
}

// Seeds and inputs that once broke property-list readers: each reads or fails cleanly, and
// whatever reads writes back to text that reads back the same.
TEST(PropertyListFile, ADocumentTooLargeToOpenAgainIsNotWritten) {
    TempDir dir;
    const std::string path = dir.file("big.nbs");
    // Something has to be there already, so that the end of the test can tell whether a refused
    // write touched it.
    writeFile(path, "old");
    // Each '&' takes five bytes: the text is a few bytes beyond the reader's limit.
    const std::size_t n = kMaxPropertyListBytes / 5 + 1;
    Dictionary d;
    d.set("s", std::string(n, '&'));
    // The 221 bytes are everything around the string: the header, the <plist> and <dict> lines,
    // the key and the <string> tags. A change to the written layout changes this number.
    EXPECT_TRUE(failedWith(writePropertyListFile(path, d),
                           path + ": the document would take " + std::to_string(n * 5 + 221) +
                               " bytes, more than the 256 MiB a document can have to be opened "
                               "again; nothing was written"));
    EXPECT_EQ(readFile(path), "old");
    // The listing has a single name, so the refused write left no temporary file behind either.
    EXPECT_EQ(dir.listing(), "big.nbs ");
}

TEST(PropertyListFile, CorpusNeverBreaksTheReader) {
    // The macro has to be a string literal, since it is joined to "/plist" by the compiler.
    const std::filesystem::path corpus = GRAVITAS_TEST_DATA "/plist";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string path = entry.path().string();
        const PropertyListReadResult r = readPropertyListFile(path);
        ++files;
        // A sample may fail to read, but then the message has to begin with its path. One that
        // does read must survive being written and parsed again with an equal dictionary.
        if (!r.outcome.ok()) {
            EXPECT_EQ(r.outcome.error().rfind(path + ": ", 0), 0u) << r.outcome.error();
            continue;
        }
        const PropertyListReadResult again =
            parsePropertyList(propertyListText(r.dictionary), path);
        ASSERT_TRUE(succeeded(again.outcome));
        EXPECT_EQ(again.dictionary, r.dictionary) << path;
    }
    // Without this an empty folder would pass, since the loop above would check nothing.
    EXPECT_GT(files, 30);

    // The loop accepts either outcome for a file, so a reader that refused everything would pass
    // it. These entries fix which samples have to read and which have to fail.
    const struct {
        const char* file;
        bool reads;
    } known[] = {{"1.plist", true},
                 {"2.plist", true},
                 {"order.plist", true},
                 {"cdata.plist", true},
                 {"entities.plist", true},
                 {"empty_keys.plist", true},
                 {"amp.plist", false},
                 {"invalid_tag.plist", false},
                 {"hex.plist", false},
                 {"unsigned.plist", false},
                 {"signedunsigned.plist", false}};
    for (const auto& k : known)
        EXPECT_EQ(readPropertyListFile((corpus / k.file).string()).outcome.ok(), k.reads) << k.file;
}

} // namespace
