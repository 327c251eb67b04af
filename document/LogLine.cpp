/*
 * Writes the lines of a tab-separated text log and filters them. logLine gives the state of the
 * world and eventLine a collision, marked by a prefix that withoutEventLines looks for to drop
 * such lines again.
 */
#include "LogLine.h"

#include "CleanText.h"
#include "CollisionLog.h"
#include "DiagnosticTables.h"
#include "NumberText.h"
#include "World.h"

namespace gravitas {

std::string logLine(const World& world, LogNumbers numbers) {
    const auto write = numbers == LogNumbers::Exact ? writeExact : writeF;
    std::string line;
    // Room for a name and nine typical numbers a body, so the line is mostly allocated once.
    line.reserve(32 + static_cast<std::size_t>(world.bodies->getCount()) * 256);
    // A body's nine numbers are written into one buffer and appended at once.
    char numbersText[9 * (kMaxFLength + 1)];
    // The buffer is filled from its start here and again for each body; write returns the end of
    // its text, which bounds the append.
    line.append(numbersText, write(numbersText, world.elapsedTime));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        line += '\t';
        appendEscapedControls(line, b.name);
        char* p = numbersText;
        // The buffer has room for nine tabs and nine numbers of kMaxFLength characters, so another
        // vector here needs a larger one.
        for (const Vector* v : {&b.position, &b.velocity, &b.acceleration}) {
            for (double c : {v->x, v->y, v->z}) {
                *p++ = '\t';
                p = write(p, c);
            }
        }
        line.append(numbersText, p);
    }
    line += '\n';
    return line;
}

std::string eventLine(const CollisionEvent& event) {
    std::string line(kEventLinePrefix);
    line += '\t';
    appendF(line, event.elapsedTime);
    line += '\t';
    line += outcomeName(event.outcome);
    for (const CollisionParty* p : {&event.first, &event.second}) {
        line += '\t' + formatI(p->bodyId) + '\t';
        appendEscapedControls(line, p->name);
        line += '\t' + formatG(p->mass) + '\t' + formatG(p->radius);
    }
    line += '\t' + formatG(event.relativeSpeed) + '\n';
    return line;
}

std::string withoutEventLines(std::string_view log) {
    std::string kept;
    kept.reserve(log.size());
    while (!log.empty()) {
        const std::size_t end = log.find('\n');
        const std::string_view line =
            log.substr(0, end == std::string_view::npos ? log.size() : end + 1);
        if (!line.starts_with(kEventLinePrefix))
            kept += line;
        // The line includes its newline, so at least one character goes each round and the loop
        // ends. A last line without a newline is taken whole.
        log.remove_prefix(line.size());
    }
    return kept;
}

std::string threadShortfallText(int started, int asked) {
    return formatI(started) + " of " + formatI(asked) + " threads started";
}

} // namespace gravitas
