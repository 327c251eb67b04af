#include "UnitConversion.h"

#include "Body.h"
#include "ModelThresholds.h"
#include "NumberText.h"
#include "PositionPoint.h"
#include "View.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gravitas {

namespace {

// The quotient between the sizes of one unit in two systems, the larger over the smaller, so
// that a conversion and the one back use the same number, once multiplying and once dividing.
class Factor {
public:
    Factor(double from, double to)
        : quotient_(from >= to ? from / to : to / from), multiply_(from >= to) {}
    double operator()(double x) const { return multiply_ ? x * quotient_ : x / quotient_; }
    Vector operator()(const Vector& v) const { return {(*this)(v.x), (*this)(v.y), (*this)(v.z)}; }

private:
    double quotient_;
    bool multiply_;
};

// The sizes in SI of the units a document's quantities are measured in.
struct Sizes {
    double length, time, mass, velocity, gravitation;
    explicit Sizes(const UnitSystem& s)
        : length(s.length().inSI), time(s.time().inSI), mass(s.mass().inSI),
          velocity(length / time),
          gravitation((length * length * length) / (mass * (time * time))) {}
};

struct Factors {
    Factor length, time, mass, velocity, gravitation;
    Factors(const Sizes& from, const Sizes& to)
        : length(from.length, to.length), time(from.time, to.time), mass(from.mass, to.mass),
          velocity(from.velocity, to.velocity), gravitation(from.gravitation, to.gravitation) {}
};

std::string bodyLabel(const Body& body) {
    return body.name[0] ? std::string(body.name) : "body " + formatI(body.bodyId);
}

// Why a system cannot take part in a conversion; none when it can.
std::optional<std::string> unusable(const UnitSystem& system) {
    if (!system.hasSizes())
        return "model units have no size in SI; choose the system the numbers are written in "
               "first";
    const struct {
        const char* name;
        Unit unit;
        const char* si;
    } units[] = {{"length", system.length(), "metres"},
                 {"time", system.time(), "seconds"},
                 {"mass", system.mass(), "kilograms"}};
    for (const auto& u : units)
        if (!(std::isfinite(u.unit.inSI) && u.unit.inSI > 0.0))
            return std::string("the custom ") + u.name + " unit has no usable size in " + u.si +
                   " (" + formatG(u.unit.inSI) + ")";
    return std::nullopt;
}

// The reason a value would cross a threshold, as "at or below" counts: none when it stays on
// its side.
std::optional<std::string> crossing(const std::string& quantity, double before, double after,
                                    const std::string& symbol, double threshold,
                                    const char* meaning) {
    const bool wasBelow = std::abs(before) <= threshold;
    if (wasBelow == (std::abs(after) <= threshold))
        return std::nullopt;
    return quantity + " would be " + formatG(after) + (symbol.empty() ? "" : " " + symbol) +
           (wasBelow ? ", above " : ", at or below ") + formatG(threshold) + ", which the model " +
           (wasBelow ? "no longer counts as " : "counts as ") + meaning;
}

// The reason a finite value would be too large for a double in the new units.
std::optional<std::string> overflow(const std::string& quantity, double before, double after) {
    if (!std::isfinite(before) || std::isfinite(after))
        return std::nullopt;
    return quantity + " would be too large for a number";
}

std::optional<std::string> overflow(const std::string& quantity, const Vector& before,
                                    const Vector& after) {
    if (auto reason = overflow(quantity, before.x, after.x))
        return reason;
    if (auto reason = overflow(quantity, before.y, after.y))
        return reason;
    return overflow(quantity, before.z, after.z);
}

double distance(const Vector& a, const Vector& b) {
    return (a - b).magnitude();
}

// The first pair of bodies that would cross the coincidence threshold. Only pairs closer than
// twice the threshold in one system or the other can, so the bodies are swept in order of x
// within that window.
std::optional<std::string> coincidenceCrossing(const std::vector<const Body*>& bodies,
                                               const Factor& length, const UnitSystem& to) {
    const double window = 2.0 * kCoincident * std::max(1.0, 1.0 / std::abs(length(1.0)));
    std::vector<const Body*> byX = bodies;
    // NaN last, so that the order is a strict one.
    std::sort(byX.begin(), byX.end(), [](const Body* a, const Body* b) {
        const double x = a->position.x, y = b->position.x;
        return std::isnan(y) ? !std::isnan(x) : x < y;
    });
    for (std::size_t i = 0; i < byX.size(); ++i)
        for (std::size_t j = i + 1;
             j < byX.size() && byX[j]->position.x - byX[i]->position.x <= window; ++j) {
            const Body& a = *byX[i];
            const Body& b = *byX[j];
            const double before = distance(a.position, b.position);
            const double after = distance(length(a.position), length(b.position));
            if (auto reason =
                    crossing("the distance between " + bodyLabel(a) + " and " + bodyLabel(b),
                             before, after, to.length().symbol, kCoincident, "coincident"))
                return reason;
        }
    return std::nullopt;
}

std::optional<std::string> refusal(const World& world, const UnitSystem& to, const Factors& f) {
    if (auto reason = overflow("the time step", world.timeStep, f.time(world.timeStep)))
        return reason;
    if (auto reason = overflow("the gravitational constant", world.gravitationalConstant,
                               f.gravitation(world.gravitationalConstant)))
        return reason;
    std::vector<const Body*> bodies;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        bodies.push_back(&b);
        const std::string of = " of " + bodyLabel(b);
        if (auto reason = crossing("the mass" + of, b.mass, f.mass(b.mass), to.mass().symbol,
                                   kMassless, "none"))
            return reason;
        if (auto reason = overflow("the mass" + of, b.mass, f.mass(b.mass)))
            return reason;
        if (auto reason = overflow("the position" + of, b.position, f.length(b.position)))
            return reason;
        if (auto reason = overflow("the velocity" + of, b.velocity, f.velocity(b.velocity)))
            return reason;
        if (auto reason = overflow("the radius" + of, b.radius, f.length(b.radius)))
            return reason;
    }
    return coincidenceCrossing(bodies, f.length, to);
}

} // namespace

UnitConversion convertUnits(World& world, const std::vector<View*>& views, const UnitSystem& to) {
    const UnitSystem from = world.units;
    if (const auto reason = unusable(from))
        return {"The document cannot be converted: " + *reason + "."};
    if (const auto reason = unusable(to))
        return {std::string("The document cannot be converted to ") + unitSystemName(to.kind) +
                ": " + *reason + "."};
    const Factors f{Sizes(from), Sizes(to)};
    if (const auto reason = refusal(world, to, f))
        return {std::string("The document cannot be converted to ") + unitSystemName(to.kind) +
                ": " + *reason + "."};

    for (ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.position = f.length(b.position);
        b.lastPosition = f.length(b.lastPosition);
        b.velocity = f.velocity(b.velocity);
        b.mass = f.mass(b.mass);
        b.radius = f.length(b.radius);
    }
    for (ListNode* n = world.tracePoints->getFirst(); n; n = n->next) {
        auto& p = *static_cast<PositionPoint*>(n->getData());
        p.x = f.length(p.x);
        p.y = f.length(p.y);
        p.z = f.length(p.z);
    }
    world.timeStep = f.time(world.timeStep);
    world.elapsedTime = f.time(world.elapsedTime);
    world.gravitationalConstant = world.gravitationalConstant == from.gravitationalConstant()
                                      ? *to.gravitationalConstant()
                                      : f.gravitation(world.gravitationalConstant);
    for (View* view : views) {
        view->cameraPosition = f.length(view->cameraPosition);
        view->cameraFocus = f.length(view->cameraFocus);
        view->autoDistance = f.length(view->autoDistance);
        view->gridSpacing = f.length(view->gridSpacing);
        // A time: the arrows keep their lengths on the screen.
        view->vectorScale = f.time(view->vectorScale);
    }
    world.units = to;
    return {};
}

} // namespace gravitas
