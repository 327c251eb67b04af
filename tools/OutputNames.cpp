/*
 * Expands the pattern in one pass from left to right, so text that was put in is never expanded
 * itself: a document called "{case}.nbs" gives a literal "{case}".
 */
#include "OutputNames.h"

#include "CleanText.h"

#include <filesystem>

using namespace gravitas;

// With case 7 and "a/b.c.nbs", "run{case}-{name}.csv" becomes "run7-b.c.csv", as stem drops only
// the last extension. On an error `name` holds the part expanded so far.
std::string expandOutputName(std::string_view pattern, std::optional<std::uint64_t> caseNumber,
                             std::optional<std::string_view> document, std::string& name) {
    constexpr std::string_view kCase = "{case}", kName = "{name}";
    name.clear();
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with(kCase)) {
            if (!caseNumber)
                return quotedInput(pattern) + ": {case} needs --case";
            name += std::to_string(*caseNumber);
            i += kCase.size();
        } else if (rest.starts_with(kName)) {
            if (!document)
                return quotedInput(pattern) + ": {name} needs a document";
            name += std::filesystem::path(*document).stem().string();
            i += kName.size();
        } else {
            name += pattern[i++];
        }
    }
    return {};
}
