#pragma once

#include "TableColumns.h"
#include "TableText.h"

#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

class World;

// The diagnostics' columns of orbital elements: for each body asked for, its elements about the
// heaviest other body at that row, the angles in degrees (as tables and textbooks give them, and
// as the body palette shows them). A value that does not exist is a word: "unbound" for the
// semi-major axis of a parabola and the period and apoapsis of an unbound orbit, "radial" for the
// angles of a radial orbit, "undefined" for everything when there is no orbit (the body on its
// primary, no attraction, no other body) or the body has merged into another.
// The lengths and times name their unit in the world's system ("Earth period (d)").
inline constexpr TableColumn kElementColumns[] = {{"semi-major axis", Quantity::Length},
                                                  {"eccentricity", std::nullopt},
                                                  {"inclination", std::nullopt},
                                                  {"longitude of ascending node", std::nullopt},
                                                  {"argument of periapsis", std::nullopt},
                                                  {"true anomaly", std::nullopt},
                                                  {"period", Quantity::Time},
                                                  {"periapsis", Quantity::Length},
                                                  {"apoapsis", Quantity::Length}};

// The names of "NAME[,NAME...]"; a name with a comma, or one that begins with a double quote, is
// written in double quotes with a quote in it doubled ("a, ""b""" is a, "b"). Returns an error
// text, empty on success.
std::string readBodyNameList(std::string_view list, std::vector<std::string>& names);

// The ids of the bodies named, in order; an error text, empty on success, when a name matches no
// living body or several, or one body is named twice.
std::string findElementBodies(World& world, const std::vector<std::string>& names,
                              std::vector<int>& ids);

// "NAME semi-major axis" and the rest, NAME the body's name, with the units of the world's
// system.
void appendElementsHeader(TableText& table, const World& world, int bodyId);
void appendElements(TableText& table, const World& world, int bodyId);

} // namespace gravitas
