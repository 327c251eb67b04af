#include "FileOutcomeChecks.h"
#include "LoadedDocument.h"
#include "OrbitalElements.h"
#include "OrbitHelpers.h"
#include "ShellCommand.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

using namespace gravitas;

namespace {

const std::string kExamples = GRAVITAS_EXAMPLES "/";

// Loads a document's bodies and settings as gravitas-run does.
std::unique_ptr<World> load(const std::string& path) {
    auto world = std::make_unique<World>();
    const LoadedDocument loaded = loadDocumentAndViews(path, *world);
    EXPECT_TRUE(succeeded(loaded.outcome)) << path;
    return world;
}

bool allFinite(const World& world) {
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        for (double v :
             {b.position.x, b.position.y, b.position.z, b.velocity.x, b.velocity.y, b.velocity.z})
            if (!std::isfinite(v))
                return false;
    }
    return true;
}

const Body& named(const World& world, const char* name) {
    const Body* body = world.findBodyNamed(name);
    EXPECT_NE(body, nullptr) << name;
    return *body;
}

// A tab-separated table with a header row, as gravitas-run writes its diagnostics and events.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    explicit Table(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');)
                cells.push_back(cell);
            (header.empty() ? header : rows.emplace_back()) = std::move(cells);
        }
    }
    // The column of that name, with or without the unit the document's system gives it.
    std::size_t column(const std::string& name) const {
        const auto at = std::find_if(header.begin(), header.end(), [&](const std::string& h) {
            return h == name || h.starts_with(name + " (");
        });
        EXPECT_NE(at, header.end()) << "no column " << name;
        return static_cast<std::size_t>(at - header.begin());
    }
    // The column's largest value; NaN if any is not a finite number.
    double largest(const std::string& name) const {
        const std::size_t c = column(name);
        double most = 0.0;
        for (const auto& row : rows) {
            const double v = c < row.size() ? std::strtod(row[c].c_str(), nullptr) : NAN;
            if (!std::isfinite(v))
                return NAN;
            most = std::max(most, v);
        }
        return most;
    }
    int count(const std::string& name, const std::string& value) const {
        const std::size_t c = column(name);
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const auto& row) {
            return c < row.size() && row[c] == value;
        }));
    }
};

// What an example promises beyond its energy or collisions, checked on the state it started
// from and the state after its span.
using Character = void (*)(const World& before, const World& after);

// The figure eight is periodic: after one period every body is back where it started.
void returnsAfterOnePeriod(const World& before, const World& after) {
    for (const char* name : {"Body A", "Body B", "Body C"})
        EXPECT_LT((named(after, name).position - named(before, name).position).magnitude(), 2e-4)
            << name; // 1.1e-4 at most: the span ends 8.6e-5 after the period
}

// The Moon is back at perigee after two orbits.
void moonBackAtPerigee(const World& before, const World& after) {
    const auto distance = [](const World& w) {
        return (named(w, "Moon").position - named(w, "Earth").position).magnitude();
    };
    EXPECT_NEAR(distance(after), distance(before), 0.01); // 1000 km; measured 1.2e-4
}

// The planet keeps its orbit around the binary: its distance from the centre of mass stays
// near 2.5 AU.
void planetKeepsItsOrbit(const World&, const World& after) {
    const Vector r = named(after, "Planet").position - after.getCenterOfMass();
    EXPECT_NEAR(r.magnitude(), 2.5, 0.1); // measured 2.4986
}

// The lightest body is thrown out and the two heavier leave as a binary: the pair's own energy
// is negative, the third body's energy against the pair positive, and it moves away.
void lightestThrownOut(const World&, const World& after) {
    const Body& a = named(after, "Mass 4");
    const Body& b = named(after, "Mass 5");
    const Body& c = named(after, "Mass 3");
    const double g = after.gravitationalConstant;
    const auto twoBodyEnergy = [g](double m1, double m2, Vector r, Vector v) {
        const double mu = m1 * m2 / (m1 + m2);
        return 0.5 * mu * v.dot(v) - g * m1 * m2 / r.magnitude();
    };
    EXPECT_LT(twoBodyEnergy(a.mass, b.mass, a.position - b.position, a.velocity - b.velocity), 0);
    const double m = a.mass + b.mass;
    const Vector pairPosition = (a.position * a.mass + b.position * b.mass) / m;
    const Vector pairVelocity = (a.velocity * a.mass + b.velocity * b.mass) / m;
    const Vector r = c.position - pairPosition;
    const Vector v = c.velocity - pairVelocity;
    EXPECT_GT(twoBodyEnergy(c.mass, m, r, v), 0);
    EXPECT_GT(r.dot(v), 0);
    EXPECT_GT(r.magnitude(), 20.0); // measured 27
}

// The two bodies end as one at rest where they met.
void oneBodyAtRest(const World&, const World& after) {
    ASSERT_EQ(after.bodies->getCount(), 1);
    const Body& merged = *bodyAt(after.bodies->getFirst());
    EXPECT_EQ(merged.mass, 2.0);
    EXPECT_LT(merged.velocity.magnitude(), 1e-15);
    EXPECT_LT(merged.position.magnitude(), 1e-12);
}

// One star has run away: it holds hundreds of the stars' mass.
void oneStarSwallowsHundreds(const World&, const World& after) {
    double largest = 0.0;
    for (const ListNode* n = after.bodies->getFirst(); n; n = n->next)
        largest = std::max(largest, bodyAt(n)->mass);
    EXPECT_GT(largest, 0.25); // of 1; measured 0.40
}

enum class Collisions { None, Merge, Bounce };

// Each example runs for the span that examples/generate_examples.py gives it. Beside each bound
// stands the value measured on x86-64 (RelWithDebInfo and the sanitizer build give the same
// bits); the bounds leave a margin of two to five times.
struct Example {
    const char* file;
    int bodies;
    int steps;
    // The largest energy drift |E - E0| / |E0| of the run; 0 where collisions change the energy.
    double drift;
    Collisions collisions = Collisions::None;
    int fewestEvents = 0; // collisions of the run, at least
    Character character = nullptr;
};

// All but two take well under a second. The Pythagorean problem's 200,000 adaptive steps take 2
// to 3 s in RelWithDebInfo and 16 s in the sanitizer build. The cluster's gravity pass starts
// with half a million pairs; its 2,500 steps, by which the runaway is plain, take 5 to 16 s in
// RelWithDebInfo, depending on the machine's load, and 26 s in the sanitizer build.
const Example kSpans[] = {
    {"Solar System", 9, 4400, 3e-7},                                                      // 1.0e-7
    {"Earth and Moon", 2, 2620, 1e-11, Collisions::None, 0, moonBackAtPerigee},           // 2.7e-12
    {"Figure Eight", 3, 6326, 5e-13, Collisions::None, 0, returnsAfterOnePeriod},         // 1.5e-13
    {"Binary Star with Planet", 3, 6250, 1e-9, Collisions::None, 0, planetKeepsItsOrbit}, // 3.5e-10
    // Elastic bounces keep the energy: 4.0e-8, 24 bounces.
    {"Pythagorean Three-Body Problem", 3, 200000, 1.5e-7, Collisions::Bounce, 15,
     lightestThrownOut},
    {"Head-On Merge", 2, 1000, 0, Collisions::Merge, 1, oneBodyAtRest},
    {"Bouncing Bodies", 10, 4000, 0, Collisions::Bounce, 12}, // 16 bounces
    {"Merging Star Cluster", 1000, 2500, 0, Collisions::Merge, 350,
     oneStarSwallowsHundreds}, // 445 merges
};

// Names the example in gtest's messages.
void PrintTo(const Example& example, std::ostream* out) {
    *out << example.file;
}

class ExampleSpan : public testing::TestWithParam<Example> {};

// Every example runs its span through the batch runner with finite numbers throughout. Without
// collisions none happens and the energy is kept within its bound; with them they happen, and
// momentum is kept (bounces keep angular momentum too; a merge keeps no spin, so the pair's
// angular momentum about its own centre goes with it).
TEST_P(ExampleSpan, RunsItsSpanAndKeepsWhatItPromises) {
    const Example& example = GetParam();
    TempDir dir;
    const std::string document = kExamples + example.file + ".nbs";
    const std::string saved = dir.file("last.nbs");
    const std::string diagnostics = dir.file("diagnostics.tsv");
    const std::string events = dir.file("events.tsv");
    const CommandOutcome r =
        runCommand(dir, shellQuoted(GRAVITAS_RUN) + " --steps " + std::to_string(example.steps) +
                            " --log /dev/null --save " + shellQuoted(saved) + " --diagnostics " +
                            shellQuoted(diagnostics) + " --events " + shellQuoted(events) + " " +
                            shellQuoted(document));
    ASSERT_EQ(r.status, 0) << r.err;

    const auto before = load(document);
    const auto after = load(saved);
    ASSERT_EQ(before->bodies->getCount(), example.bodies);
    EXPECT_TRUE(allFinite(*after));

    const Table rows(readFile(diagnostics));
    ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(example.steps));
    EXPECT_LE(rows.largest("momentum drift"), 1e-12); // 1.9e-13 at most
    for (const char* column : {"total energy", "bodies"})
        EXPECT_TRUE(std::isfinite(rows.largest(column))) << column;
    if (example.drift > 0) {
        EXPECT_LE(rows.largest("energy drift"), example.drift);
    }

    const Table collisions(readFile(events));
    const int merges = collisions.count("outcome", "merge");
    const int bounces = collisions.count("outcome", "bounce");
    EXPECT_EQ(merges + bounces, static_cast<int>(collisions.rows.size()));
    switch (example.collisions) {
    case Collisions::None:
        EXPECT_EQ(merges + bounces, 0);
        break;
    case Collisions::Merge:
        EXPECT_GE(merges, example.fewestEvents);
        EXPECT_EQ(bounces, 0);
        break;
    case Collisions::Bounce:
        EXPECT_GE(bounces, example.fewestEvents);
        EXPECT_EQ(merges, 0);
        break;
    }
    if (example.collisions != Collisions::Merge) {
        EXPECT_LE(rows.largest("angular momentum drift"), 1.5e-9); // 5.4e-10 at most
    }
    EXPECT_EQ(after->bodies->getCount(), example.bodies - merges);

    if (example.character)
        example.character(*before, *after);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleSpan, testing::ValuesIn(kSpans),
                         [](const testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.file;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST(Examples, SolarSystemKeepsTheCentreOfMassAndTheEarthsYear) {
    const auto world = load(kExamples + "Solar System.nbs");
    EXPECT_EQ(world->bodies->getCount(), 9);
    EXPECT_LT(world->getMomentum().magnitude(), 1e-15);
    EXPECT_LT(world->getCenterOfMass().magnitude(), 1e-12);
    EXPECT_LE(world->timeStep, 1.0);

    // One sidereal year (365.256363 days) in whole steps and a last short one. The Sun moves
    // around the barycentre by a few thousandths of an AU a year, so the Earth is measured from
    // the Sun.
    const double year = 365.256363;
    const Vector start = named(*world, "Earth").position - named(*world, "Sun").position;
    const double h = world->timeStep;
    const int whole = static_cast<int>(year / h);
    for (int i = 0; i < whole; ++i)
        world->step();
    world->timeStep = year - whole * h;
    world->step();
    const Vector end = named(*world, "Earth").position - named(*world, "Sun").position;
    const double distance = (end - start).magnitude();
    EXPECT_LT(distance, 1e-3);
    EXPECT_NEAR(start.magnitude(), 0.983, 0.01); // near perihelion on 1 January 2000
}

// The osculating orbits the examples start with, about the heaviest other body, against the
// textbook's mean values: the other planets (and for the Moon the Sun, which the example leaves
// out) perturb them by less than the tolerances. The Earth's sidereal year is 365.256 days, its
// semi-major axis 1.000 au and its eccentricity 0.0167; the Moon's sidereal month is 27.32 days
// (655.7 hours), 384,400 km and 0.0549.
TEST(Examples, OrbitalElementsOfTheEarthAndTheMoon) {
    const struct {
        const char* file;
        const char* body;
        const char* primary;
        double a, aWithin, e, eWithin, period, periodWithin;
    } cases[] = {
        {"Solar System", "Earth", "Sun", 1.0, 1e-5, 0.0167, 1e-4, 365.256, 0.01},
        {"Earth and Moon", "Moon", "Earth", 384.4, 0.1, 0.0549, 1e-4, 655.7, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto world = load(kExamples + c.file + ".nbs");
        const Body& body = named(*world, c.body);
        const Body* primary = heaviestOtherBody(*world, body);
        ASSERT_EQ(primary, &named(*world, c.primary));
        const OrbitalElements e = orbitalElements(*world, body, *primary);
        ASSERT_EQ(e.kind, OrbitKind::Elliptic);
        EXPECT_NEAR(*e.semiMajorAxis, c.a, c.aWithin);
        EXPECT_NEAR(*e.eccentricity, c.e, c.eWithin);
        EXPECT_NEAR(*e.period, c.period, c.periodWithin);
    }
}

} // namespace
