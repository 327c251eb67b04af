#include "FileOutcomeChecks.h"
#include "LoadedDocument.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>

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

// How the energy after the run may differ from the energy before.
enum class Energy {
    Kept,      // |E1 - E0| <= bound * |E0|
    NotGained, // E1 <= E0 + bound * |E0|: collisions may only take energy away
};

struct Example {
    const char* file;
    int bodies;
    int steps;
    Energy energy;
    double bound;
    int bodiesMerged = 0;
};

// The Plummer sphere's half a million pairs per gravity pass (about a second a step in the
// sanitizer build) are loaded and take 3 steps only; the rest take 1000.
const Example kRuns[] = {
    {"Solar System", 9, 1000, Energy::Kept, 1e-7}, // Mercury takes 88 steps an orbit
    {"Earth and Moon", 2, 1000, Energy::Kept, 1e-10},
    {"Figure Eight", 3, 1000, Energy::Kept, 1e-12},
    {"Pythagorean Three-Body Problem", 3, 1000, Energy::Kept, 1e-10},
    {"Binary Star with Planet", 3, 1000, Energy::Kept, 1e-9},
    {"Head-On Merge", 2, 1000, Energy::NotGained, 1e-12, 1},
    {"Bouncing Bodies", 10, 1000, Energy::NotGained, 1e-9},
    {"Plummer Sphere", 1000, 3, Energy::Kept, 1e-9},
};

TEST(Examples, RunThroughTheBatchRunnerWithoutNaNAndKeepTheirEnergy) {
    TempDir dir;
    for (const Example& example : kRuns) {
        SCOPED_TRACE(example.file);
        const std::string document = kExamples + example.file + ".nbs";
        const std::string log = dir.file("run.log");
        const std::string saved = dir.file("last.nbs");
        const std::string command = "'" GRAVITAS_RUN "' --steps " + std::to_string(example.steps) +
                                    " --exact --log '" + log + "' --save '" + saved + "' '" +
                                    document + "' </dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const std::string lines = readFile(log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), example.steps);
        EXPECT_EQ(lines.find("nan"), std::string::npos);
        EXPECT_EQ(lines.find("inf"), std::string::npos);

        const auto before = load(document);
        const auto after = load(saved);
        EXPECT_EQ(after->bodies->getCount(), before->bodies->getCount() - example.bodiesMerged);
        ASSERT_EQ(before->bodies->getCount(), example.bodies);
        EXPECT_TRUE(allFinite(*after));
        const double e0 = before->getEnergy();
        const double e1 = after->getEnergy();
        if (example.energy == Energy::Kept)
            EXPECT_LE(std::abs(e1 - e0), example.bound * std::abs(e0));
        else
            EXPECT_LE(e1, e0 + example.bound * std::abs(e0));
    }
}

const Body& named(const World& world, const char* name) {
    const Body* body = world.findBodyNamed(name);
    EXPECT_NE(body, nullptr) << name;
    return *body;
}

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

} // namespace
