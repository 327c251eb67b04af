#include "LogLine.h"

#include "CleanText.h"
#include "NumberText.h"
#include "World.h"

std::string logLine(const World& world, LogNumbers numbers) {
    const auto append = numbers == LogNumbers::Exact ? appendExact : appendF;
    std::string line;
    // Room for a name and nine numbers a body, so the line is allocated once.
    line.reserve(32 + static_cast<std::size_t>(world.bodies->getCount()) * 320);
    append(line, world.elapsedTime);
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        line += '\t';
        appendEscapedControls(line, b.name);
        for (const Vector* v : {&b.position, &b.velocity, &b.acceleration}) {
            for (double c : {v->x, v->y, v->z}) {
                line += '\t';
                append(line, c);
            }
        }
    }
    line += '\n';
    return line;
}
