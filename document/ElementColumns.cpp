/*
 * Turns a list of body names into ids, then writes a header and rows of orbital elements for them.
 * readBodyNameList splits the text, findElementBodies resolves the names, and the two append
 * functions write the cells of one id at a time. The first two report failure as text, and their
 * output vector may then hold a partial result. The bodies are passed on as ids, not pointers, so
 * each row looks its body up afresh and copes with one that is gone.
 */
#include "ElementColumns.h"

#include "CleanText.h"
#include "OrbitalElements.h"
#include "OrbitHelpers.h"
#include "Overrides.h"
#include "World.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace gravitas {

std::string readBodyNameList(std::string_view list, std::vector<std::string>& names) {
    names.clear();
    std::size_t i = 0;
    for (;;) {
        std::string name;
        if (i < list.size() && list[i] == '"') {
            // A quote ends the name only when no second quote follows it. In "a, ""b""" the comma
            // is kept, each doubled quote adds one quote, and the last one closes the name.
            for (++i;; ++i) {
                if (i >= list.size())
                    return "a quoted name in " + quotedInput(list) + " has no closing quote";
                if (list[i] == '"' && (i + 1 >= list.size() || list[i + 1] != '"'))
                    break;
                if (list[i] == '"')
                    ++i; // a doubled quote
                name += list[i];
            }
            ++i;
            if (i < list.size() && list[i] != ',')
                return "a quoted name in " + quotedInput(list) + " goes on after its quote";
        } else {
            const std::size_t end = std::min(list.find(',', i), list.size());
            name = list.substr(i, end - i);
            i = end;
        }
        if (name.empty())
            return "an empty name in " + quotedInput(list);
        names.push_back(std::move(name));
        if (i >= list.size())
            return {};
        // After a trailing comma the loop runs once more and finds an empty name, so "a," is an
        // error, as is an empty list.
        ++i; // the comma
    }
}

std::string findElementBodies(World& world, const std::vector<std::string>& names,
                              std::vector<int>& ids) {
    ids.clear();
    for (const std::string& name : names) {
        std::string reason;
        const Body* body = findBodyByName(world, name, reason);
        if (!body)
            return reason;
        if (std::find(ids.begin(), ids.end(), body->bodyId) != ids.end())
            return quotedInput(name) + " is named twice";
        ids.push_back(body->bodyId);
    }
    return {};
}

void appendElementsHeader(TableText& table, const World& world, int bodyId) {
    const std::string name = world.findBody(bodyId)->name;
    for (const TableColumn& column : kElementColumns)
        table.text(name + " " + columnHeader(column, world.units));
}

void appendElements(TableText& table, const World& world, int bodyId) {
    OrbitalElements e;
    // Without the body or another one beside it, e keeps its defaults, and the writes below still
    // fill nine cells, so the row stays aligned with its header.
    if (const Body* body = world.findBody(bodyId))
        if (const Body* primary = heaviestOtherBody(world, *body))
            e = orbitalElements(world, *body, *primary);
    // A value, or the word for it where it does not exist.
    const auto write = [&](const std::optional<double>& value, const char* missing,
                           double factor = 1.0) {
        if (value)
            table.number(*value * factor);
        else
            table.text(missing);
    };
    // Missing for a bound orbit only where it overflowed.
    const char* unbound = e.kind != OrbitKind::None && !e.bound ? "unbound" : "undefined";
    const char* noAngle = e.kind == OrbitKind::Radial ? "radial" : "undefined";
    const double degrees = 180.0 / std::numbers::pi;
    // The writes follow the order of kElementColumns, so a change to either needs the same change
    // in the other.
    write(e.semiMajorAxis, unbound);
    write(e.eccentricity, "undefined");
    for (const std::optional<double>* angle :
         {&e.inclination, &e.ascendingNode, &e.argumentOfPeriapsis, &e.trueAnomaly})
        write(*angle, noAngle, degrees);
    write(e.period, unbound);
    write(e.periapsis, "undefined");
    write(e.apoapsis, unbound);
}

} // namespace gravitas
