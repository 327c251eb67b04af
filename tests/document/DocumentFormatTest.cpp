/*
 * Checks how a world and its views become a keyed document and come back. Most tests save a world
 * to a dictionary or build one by hand, load it through the Loaded helper, and compare fields;
 * others go through a file, either read whole into a dictionary or loaded straight into a world.
 * Between them they fix the order of the keys, the conversion of values of the wrong kind, the
 * numbering of bodies, the limits on views, bodies and trace points, and the notices given when
 * something was changed. Optional keys are tested both for being written and for being left out at
 * their defaults.
 */
#include "DocumentFormat.h"
#include "DocumentLimits.h"
#include "FileOutcomeChecks.h"
#include "NameField.h"
#include "PropertyListFile.h"
#include "TempDir.h"
#include "View.h"
#include "World.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

using namespace gravitas;

namespace {

// A world and its view records, loaded as the application loads a document.
struct Loaded {
    World world;
    // Views in the order they were opened; sizes[i] belongs to views[i], as the hook appends to
    // both.
    std::vector<std::unique_ptr<View>> views;
    std::vector<ViewSize> sizes;
    // The names as the rename hook received them, before storeBodyName fits them into the body's
    // fixed field.
    std::vector<std::string> renames;
    LoadNotices notices;

    explicit Loaded(const Dictionary& document, DocumentSections sections = {}) {
        // The hooks capture this and are used just during the load, so they are local and end with
        // the constructor.
        DocumentLoadHooks hooks;
        hooks.renameBody = [this](Body& body, const std::string& name) {
            renames.push_back(name);
            storeBodyName(body, name);
        };
        hooks.openView = [this](const std::string& key, const Dictionary& entry) {
            // View ids count from kFirstId while the view's constructor takes an index from 0,
            // hence the subtraction. loadView then takes the index from the document's key, so an
            // entry under "3" ends up with index 3.
            views.push_back(std::make_unique<View>(world.getNextViewId() - kFirstId));
            sizes.push_back(loadView(*views.back(), key, entry));
        };
        notices = loadDocument(world, document, sections, hooks);
    }

    // The pointers are borrowed from the world and last no longer than this Loaded. The order is
    // that of the world's list, which the tests rely on to check reading order.
    std::vector<Body*> bodies() const {
        std::vector<Body*> all;
        for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
            all.push_back(bodyAt(n));
        return all;
    }
};

// Builds a document with nothing but a Bodies section. Each body is named after its key, such as
// "from 105", so a test can tell which entry became which body whatever id it was given.
Dictionary bodiesWithKeys(std::initializer_list<const char*> keys) {
    Dictionary section;
    for (const char* key : keys) {
        Dictionary body;
        body.set("Body name", std::string("from ") + key);
        section.set(key, body);
    }
    Dictionary document;
    document.set(kBodiesKey, section);
    return document;
}

// Fractions such as 1/3 and 1/7 read back equal only if enough digits were written, and 1e-300 and
// 1e300 stretch the exponent. The three bodies get the ids 100 to 102, which fillView refers to.
void fillWorld(World& world) {
    world.timeStep = 0.125;
    world.adaptiveTimeStepping = true;
    world.gravitationalConstant = 1.0 / 3.0;
    world.mergeOnCollision = false;
    world.restitution = 0.7;
    world.msPerUpdate = 0.3f;
    setNameField(world.name, "Saved world ☄");
    world.traceHistoryPoints = 12;
    for (int i = 0; i < 3; ++i) {
        Body* b = world.createBody();
        b->position = Vector(i + 0.1, -i * 1e-300, 1e300);
        b->velocity = Vector(1.0 / 7.0, -2.0, i);
        b->mass = 5.972e24 + i;
        b->radius = 0.3 * i + 0.01;
        b->color[0] = 0.1f * i;
        b->color[1] = 0.7f;
        b->color[2] = 1.0f / 3.0f;
        // Body 1 alone has both flags off, so a flag that is lost or mixed up between bodies
        // shows.
        b->traceEnabled = i % 2 == 0;
        b->showVectors = i != 1;
        setNameField(b->name, "Planet " + std::to_string(i));
    }
}

// The seed goes into the camera's z, the last rotation angle and the name, so that two views can't
// be swapped unnoticed. The tracked and selected ids, 101 and 102, are the second and third bodies
// that fillWorld makes.
void fillView(View& v, int seed) {
    v.cameraPosition = Vector(1.5, -2.5, 400.0 + seed);
    v.cameraFocus = Vector(0.1, 0.2, 0.3);
    v.trackballEnabled = false;
    v.trackCenterOfMass = true;
    v.autoDistance = 123.25;
    v.trackBody = true;
    v.trackBodyId = 101;
    v.gridEnabled = false;
    v.showTraces = false;
    v.showVectors = false;
    v.gridSpacing = 12.5;
    v.gridColor[0] = 0.3f;
    v.gridColor[1] = 0.6f;
    v.gridColor[2] = 0.9f;
    v.selectedBodyId = 102;
    v.trackball->setSize(640.75, 480.5);
    // The middle angle stays well away from a quarter turn, where Euler angles stop being unique
    // and could come back as a different triple.
    v.trackball->rotation.fromEulerAngles(0.25, -0.5, 1.0 + seed);
    setNameField(v.name, "Camera " + std::to_string(seed));
}

TEST(DocumentFormat, AllThreeSectionsRoundTripThroughAFile) {
    World world;
    fillWorld(world);
    View a(0), b(1);
    fillView(a, 0);
    fillView(b, 1);
    Dictionary saved;
    saveDocument(world, {&a, &b}, {}, saved);
    // The document is turned into text and parsed again in memory, so the comparisons below also
    // cover how numbers and names are written, not just the dictionary.
    const PropertyListReadResult file = parsePropertyList(propertyListText(saved), "doc.nbs");
    ASSERT_TRUE(succeeded(file.outcome));
    Loaded loaded(file.dictionary);

    const World& w = loaded.world;
    EXPECT_EQ(w.timeStep, world.timeStep);
    EXPECT_EQ(w.adaptiveTimeStepping, true);
    EXPECT_EQ(w.gravitationalConstant, world.gravitationalConstant);
    EXPECT_EQ(w.mergeOnCollision, false);
    EXPECT_EQ(w.restitution, 0.7);
    EXPECT_EQ(w.msPerUpdate, 0.3f);
    EXPECT_STREQ(w.name, world.name);
    EXPECT_EQ(w.traceHistoryPoints, 12);
    // One past the largest loaded id, 102, so that a body created next can't collide with a loaded
    // one.
    EXPECT_EQ(w.nextBodyId, 103);

    const auto bodies = loaded.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // Walks the saved world's list in step with the loaded bodies, so the loop checks their order
    // as well as their values. The count asserted above keeps it from running off the end of the
    // list.
    ListNode* original = world.bodies->getFirst();
    for (const Body* got : bodies) {
        const Body& want = *bodyAt(original);
        original = original->next;
        EXPECT_EQ(got->bodyId, want.bodyId);
        for (const auto& [g, e] :
             {std::pair{got->position, want.position}, std::pair{got->velocity, want.velocity}}) {
            EXPECT_EQ(g.x, e.x);
            EXPECT_EQ(g.y, e.y);
            EXPECT_EQ(g.z, e.z);
        }
        EXPECT_EQ(got->mass, want.mass);
        EXPECT_EQ(got->radius, want.radius);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(got->color[c], want.color[c]);
        EXPECT_EQ(got->traceEnabled, want.traceEnabled);
        EXPECT_EQ(got->showVectors, want.showVectors);
        EXPECT_STREQ(got->name, want.name);
    }

    ASSERT_EQ(loaded.views.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const View& want = i == 0 ? a : b;
        const View& got = *loaded.views[i];
        EXPECT_EQ(got.viewIndex, i);
        EXPECT_EQ(got.cameraPosition.z, want.cameraPosition.z);
        EXPECT_EQ(got.cameraFocus.y, want.cameraFocus.y);
        EXPECT_EQ(got.trackballEnabled, false);
        EXPECT_EQ(got.trackCenterOfMass, true);
        EXPECT_EQ(got.autoDistance, 123.25);
        EXPECT_EQ(got.trackBody, true);
        EXPECT_EQ(got.trackBodyId, 101);
        EXPECT_EQ(got.gridEnabled, false);
        EXPECT_EQ(got.showTraces, false);
        EXPECT_EQ(got.showVectors, false);
        EXPECT_EQ(got.gridSpacing, 12.5);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(got.gridColor[c], want.gridColor[c]);
        EXPECT_EQ(got.selectedBodyId, 102);
        EXPECT_STREQ(got.name, want.name);
        // The size is written truncated; the rotation goes through the three angles.
        EXPECT_EQ(loaded.sizes[i].width, 640.0f);
        EXPECT_EQ(loaded.sizes[i].height, 480.0f);
        EXPECT_EQ(got.trackball->width, 640.0);
        EXPECT_EQ(got.trackball->height, 480.0);
        // The file holds three angles and no quaternion. Going from quaternion to angles and back
        // may change the last bits, so the expected rotation takes the same path and can then be
        // compared exactly.
        const Vector angles = want.trackball->rotation.toEulerAngles();
        Quaternion expected;
        expected.fromEulerAngles(angles.x, angles.y, angles.z);
        EXPECT_EQ(got.trackball->rotation.w, expected.w);
        EXPECT_EQ(got.trackball->rotation.v.z, expected.v.z);
        // One more conversion to angles has taken place here, so a small tolerance is allowed. The
        // view with seed 1 should give 2.0.
        EXPECT_NEAR(got.trackball->rotation.toEulerAngles().z, 1.0 + i, 1e-12);
    }
}

TEST(DocumentFormat, SavedKeysFollowTheTablesInOrder) {
    World world;
    world.createBody();
    View view(0);
    Dictionary saved;
    saveDocument(world, {&view}, {}, saved);
    // A dictionary is walked in the order its keys were added, so one joined string checks that
    // the keys are all there, that there are no others, and that their order is kept.
    std::string keys;
    for (const auto& [key, value] : saved)
        keys += key + "|";
    EXPECT_EQ(keys, "Time step|Adaptive time stepping|Gravitational constant|Collision model|"
                    "Coefficient of restitution|Milliseconds per update|World name|"
                    "Trace history points|Bodies|Views|");
    keys.clear();
    // The first body created in a new world has the id 100, and the id is its key in the section.
    for (const auto& [key, value] :
         *saved.find(kBodiesKey)->asDictionary()->find("100")->asDictionary())
        keys += key + "|";
    EXPECT_EQ(keys, "Position X|Position Y|Position Z|Velocity X|Velocity Y|Velocity Z|Mass|"
                    "Radius|Color R|Color G|Color B|Trace enable|Show vectors|Body name|");
    // Views are keyed by their position in the list passed to saveDocument, starting at "0".
    const Dictionary& v = *saved.find(kViewsKey)->asDictionary()->find("0")->asDictionary();
    keys.clear();
    for (const auto& [key, value] : v)
        keys += key + "|";
    EXPECT_EQ(keys, "Camera position X|Camera position Y|Camera position Z|Camera focus X|"
                    "Camera focus Y|Camera focus Z|Trackball enable|Trackball roll|"
                    "Trackball pitch|Trackball yaw|Track center of mass enable|"
                    "Camera autodistance|Track body enable|Track body ID|Gridline enable|"
                    "Show trace lines|Show vectors|Gridline spacing|Gridline color R|"
                    "Gridline color G|Gridline color B|Selected body ID|Window width|"
                    "Window height|View name|");
    // The kinds matter as well as the values: a window size is stored as an integer, a colour
    // component as a real number.
    EXPECT_EQ(v.find("Window width")->kind(), Value::Kind::Integer);
    EXPECT_EQ(v.find("Gridline color R")->kind(), Value::Kind::Real);
    // A float is written as its shortest decimal, 0.1, not as its widening 0.10000000149011612.
    EXPECT_EQ(*v.find("Gridline color R")->asReal(), 0.1);
    EXPECT_EQ(*saved.find("Milliseconds per update")->asReal(), 0.0);
    EXPECT_EQ(saved.find("Trace history points")->kind(), Value::Kind::Integer);
}

TEST(DocumentFormat, SectionsAreSavedOnlyWhenSelected) {
    World world;
    fillWorld(world);
    Dictionary d;
    // Saving replaces what the dictionary held, so this key must be gone even when no section is
    // selected.
    d.set("left over", 1);
    saveDocument(world, {}, {false, false, false}, d);
    EXPECT_TRUE(d.empty());
    // The three flags stand for bodies, views and simulation settings, in that order.
    saveDocument(world, {}, {false, true, false}, d);
    ASSERT_EQ(d.size(), 1u);
    // A selected section is written even when it has nothing in it, and loading such an empty
    // section opens no view.
    EXPECT_TRUE(d.find(kViewsKey)->asDictionary()->empty());
    Loaded loaded(d);
    EXPECT_TRUE(loaded.views.empty());
}

TEST(DocumentFormat, MergedBodiesAreNotSaved) {
    World world;
    world.createBody();
    // The second body, id 101, is marked as no longer alive but is still in the list. It is left
    // out, and the others keep their ids instead of closing the gap.
    world.createBody()->alive = false;
    world.createBody();
    const Dictionary bodies = saveBodies(world);
    std::string keys;
    for (const auto& [key, value] : bodies)
        keys += key + " ";
    EXPECT_EQ(keys, "100 102 ");
}

TEST(DocumentFormat, NextBodyIdFollowsTheLargestId) {
    // The largest usable id is found over all keys before ids are handed out: with "0" ahead of
    // "150", the "0" already becomes 151. After that "abc", "-5", the repeated "0150" and
    // 2147483647 take 152 to 155, while "120" keeps its own id, so the next is 156. The value
    // 2147483647 is refused because no id could follow it.
    const struct {
        const char* name;
        Dictionary document;
        std::vector<int> ids;
        int nextBodyId;
    } cases[] = {
        {"100 101 105", bodiesWithKeys({"100", "101", "105"}), {100, 101, 105}, 106},
        {"small ids", bodiesWithKeys({"7", "12"}), {7, 12}, 100},
        {"empty section", bodiesWithKeys({}), {}, 100},
        {"leading integer of the key", bodiesWithKeys({" 300 km", "+200"}), {300, 200}, 301},
        // Unusable and repeated ids count on from the maximum, in reading order.
        {"unusable and repeated",
         bodiesWithKeys({"0", "150", "abc", "-5", "0150", "2147483647", "120"}),
         {151, 150, 152, 153, 154, 155, 120},
         156},
        {"largest usable id",
         bodiesWithKeys({"2147483646", "x", "100"}),
         {2147483646, 101, 100},
         2147483647},
    };
    for (const auto& c : cases) {
        // When 2147483646 is in use there is no room to count on, so "x" gets 101, a free low
        // number; 100 is passed over because a later entry holds it. With small ids such as 7 and
        // 12 the next id still doesn't fall below 100.
        Loaded loaded(c.document);
        std::vector<int> ids;
        for (const Body* b : loaded.bodies())
            ids.push_back(b->bodyId);
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(loaded.world.nextBodyId, c.nextBodyId) << c.name;
    }
}

TEST(DocumentFormat, BodiesLoadInFileOrderThroughTheRenameHook) {
    Dictionary document = bodiesWithKeys({"105", "101"});
    Dictionary unnamed;
    unnamed.set("Mass", 3);
    // Adds a third body without a name to the section in place, after the other two, so reading
    // order is 105, 101, 103 and differs from the order of the ids.
    document.find(kBodiesKey)->asDictionary()->set("103", unnamed);
    Loaded loaded(document);
    const auto bodies = loaded.bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_STREQ(bodies[0]->name, "from 105");
    EXPECT_STREQ(bodies[1]->name, "from 101");
    EXPECT_STREQ(bodies[2]->name, "Body 2"); // the default name createBody gave it
    EXPECT_EQ(bodies[2]->mass, 3.0);
    // The hook isn't called for the body without a stored name.
    EXPECT_EQ(loaded.renames, (std::vector<std::string>{"from 105", "from 101"}));
}

TEST(DocumentFormat, UnselectedOrMissingSectionsStayAtDefaults) {
    World world;
    fillWorld(world);
    View view(0);
    fillView(view, 0);
    Dictionary saved;
    saveDocument(world, {&view}, {}, saved);

    // With bodies left out the next id is back at 100, though the document holds bodies up to 102;
    // the views and simulation settings load as usual.
    Loaded noBodies(saved, {false, true, true});
    EXPECT_EQ(noBodies.world.bodies->getCount(), 0);
    EXPECT_EQ(noBodies.world.nextBodyId, 100);
    EXPECT_EQ(noBodies.world.timeStep, 0.125);
    EXPECT_EQ(noBodies.views.size(), 1u);

    Loaded noSim(saved, {true, false, false});
    // Compared with a new world instead of with literals, so the test still holds if a default
    // changes. These three fields were all set to something else by fillWorld.
    const World defaults;
    EXPECT_EQ(noSim.world.timeStep, defaults.timeStep);
    EXPECT_EQ(noSim.world.mergeOnCollision, defaults.mergeOnCollision);
    EXPECT_STREQ(noSim.world.name, defaults.name);
    EXPECT_EQ(noSim.world.bodies->getCount(), 3);
    EXPECT_TRUE(noSim.views.empty());
}

TEST(DocumentFormat, ViewKeysAndDefaults) {
    Dictionary views;
    Dictionary sized;
    // The real number is truncated, not rounded, to 800, and the string below is read as a number.
    sized.set("Window width", 800.9);
    sized.set("Window height", "600");
    sized.set("Trackball yaw", 0.5);
    views.set("3", sized);
    // A view without any keys is still opened, with defaults throughout, whereas the entry below
    // that isn't a dictionary opens none.
    views.set("1", Dictionary());
    views.set("not a view", 5);
    Dictionary document;
    document.set(kViewsKey, views);
    Loaded loaded(document);
    ASSERT_EQ(loaded.views.size(), 2u);
    EXPECT_EQ(loaded.views[0]->viewIndex, 3);
    EXPECT_EQ(loaded.sizes[0].width, 800.0f);
    EXPECT_EQ(loaded.sizes[0].height, 600.0f);
    Quaternion yaw;
    yaw.fromEulerAngles(0.0, 0.0, 0.5);
    EXPECT_EQ(loaded.views[0]->trackball->rotation.v.z, yaw.v.z);
    EXPECT_EQ(loaded.views[1]->viewIndex, 1);
    EXPECT_EQ(loaded.sizes[1].width, 100.0f);
    EXPECT_EQ(loaded.sizes[1].height, 100.0f);
    EXPECT_EQ(loaded.views[1]->trackball->width, 100.0);
    // With no angles stored the rotation is the identity, whose w is 1.
    EXPECT_EQ(loaded.views[1]->trackball->rotation.w, 1.0);
    EXPECT_STREQ(loaded.views[1]->name, "View 1");

    // Saved again: every key, 100 x 100 where no size was stored.
    Dictionary again;
    saveDocument(loaded.world, {loaded.views[1].get()}, {false, true, false}, again);
    // The view's own index is 1, yet it is saved under "0": the key comes from its place in the
    // list.
    const Dictionary& v = *again.find(kViewsKey)->asDictionary()->find("0")->asDictionary();
    EXPECT_EQ(v.size(), 25u);
    EXPECT_EQ(*v.find("Window width")->asInteger(), 100);
    EXPECT_EQ(*v.find("Window height")->asInteger(), 100);
}

// The vector scale and keeping every body framed are written only when they are not their
// defaults, after the other keys, and read back.
TEST(DocumentFormat, OptionalViewKeysOnlyWhenSet) {
    View view(0);
    // The 25 keys that are written for any view; the two settings below add one each, giving 27.
    EXPECT_EQ(saveView(view).size(), 25u);
    view.vectorScale = 2.5;
    view.keepAllFramed = true;
    const Dictionary saved = saveView(view);
    ASSERT_EQ(saved.size(), 27u);
    EXPECT_EQ(*saved.find("Vector scale")->toDouble(), 2.5);
    EXPECT_EQ(*saved.find("Keep all bodies framed")->toBool(), true);
    View loaded(1);
    loadView(loaded, "0", saved);
    EXPECT_EQ(loaded.vectorScale, 2.5);
    EXPECT_TRUE(loaded.keepAllFramed);
}

TEST(DocumentFormat, ValuesOfOtherKindsConvertOrAreIgnored) {
    Dictionary body;
    body.set("Position X", 3);            // integer into a double
    body.set("Position Y", true);         // boolean into a double
    body.set("Position Z", "  -2.5e1 m"); // string by its leading number
    // A dictionary can't be read as a number, so the field keeps its default. That differs from
    // "heavy" below, which is a string and does overwrite the mass, with 0.
    body.set("Velocity X", Dictionary()); // ignored
    body.set("Mass", "heavy");            // no number: 0
    body.set("Color R", 0.1);             // narrowed to single precision
    body.set("Trace enable", 2);          // non-zero is true
    body.set("Show vectors", 0.0);
    body.set("Body name", 42); // a number where a name belongs: ignored
    body.set("Unknown key", "ignored");
    Dictionary bodies;
    bodies.set("100", body);
    bodies.set("101", "not a body"); // skipped, no body made
    Dictionary document;
    document.set("Time step", 1);
    document.set("Adaptive time stepping", 0.5);
    document.set("Collision model", 0);
    document.set("Gravitational constant", Dictionary());
    document.set("Coefficient of restitution", "0.25");
    document.set("Trace history points", 12.9);
    document.set("World name", 3.0);
    // A section that isn't a dictionary is passed over, and the rest of the document still loads.
    document.set("Views", "not a section");
    document.set("Some other key", 1);
    document.set(kBodiesKey, bodies);
    Loaded loaded(document);
    const World defaults;
    const World& w = loaded.world;
    EXPECT_EQ(w.timeStep, 1.0);
    EXPECT_TRUE(w.adaptiveTimeStepping);
    EXPECT_FALSE(w.mergeOnCollision);
    EXPECT_EQ(w.gravitationalConstant, defaults.gravitationalConstant);
    EXPECT_EQ(w.restitution, 0.25);
    EXPECT_EQ(w.traceHistoryPoints, 12);
    EXPECT_STREQ(w.name, defaults.name);
    EXPECT_TRUE(loaded.views.empty());
    const auto all = loaded.bodies();
    ASSERT_EQ(all.size(), 1u);
    const Body& b = *all[0];
    EXPECT_EQ(b.position.x, 3.0);
    EXPECT_EQ(b.position.y, 1.0);
    EXPECT_EQ(b.position.z, -25.0);
    EXPECT_EQ(b.velocity.x, 0.0);
    EXPECT_EQ(b.mass, 0.0);
    EXPECT_EQ(b.color[0], 0.1f);
    EXPECT_TRUE(b.traceEnabled);
    EXPECT_FALSE(b.showVectors);
    EXPECT_STREQ(b.name, "Body 0");
    // Just the body that was made counts. The skipped entry under "101" doesn't use up its number.
    EXPECT_EQ(w.nextBodyId, 101);
}

TEST(DocumentFormat, IntegerFieldsTruncateAndClamp) {
    // NaN becomes 0 and values beyond the range of an int stop at its ends, because converting
    // them directly is undefined in C++. So 1 << 40 gives INT_MAX and -1e20 gives INT_MIN.
    const struct {
        const char* name;
        Value value;
        int expected;
    } cases[] = {{"real", Value(12.9), 12},
                 {"negative real", Value(-12.9), -12},
                 {"NaN", Value(NAN), 0},
                 {"huge real", Value(-1e20), INT_MIN},
                 {"big integer", Value(std::int64_t{1} << 40), INT_MAX},
                 {"string", Value("77.7"), 77},
                 {"boolean", Value(true), 1}};
    for (const auto& c : cases) {
        World world;
        loadSimulationEntry(world, "Trace history points", c.value);
        // The same conversion followed by an upper limit: 1 << 40 becomes INT_MAX and then
        // kMaxTraceHistoryPoints. There is no lower limit, so INT_MIN stays. The selected body id
        // below has neither.
        EXPECT_EQ(world.traceHistoryPoints, std::min(c.expected, kMaxTraceHistoryPoints)) << c.name;
        View view(0);
        Dictionary entry;
        entry.set("Selected body ID", c.value);
        loadView(view, "0", entry);
        EXPECT_EQ(view.selectedBodyId, c.expected) << c.name;
    }
}

TEST(DocumentFormat, MillisecondsPerUpdateGoThroughTheSpeedClamp) {
    // Zero is kept as it is, while other values under 0.01 are raised to it, negative ones
    // included: 0.005 and -3 both give 0.01. There is no upper limit, so 1e300, too large for a
    // float, becomes infinity.
    const struct {
        Value value;
        float expected;
    } cases[] = {{Value(0.0), 0.0f},       {Value(0.005), 0.01f}, {Value(-3), 0.01f},
                 {Value(0.01), 0.01f},     {Value(0.02), 0.02f},  {Value(10.0), 10.0f},
                 {Value(1e300), INFINITY}, {Value("5"), 5.0f}};
    for (const auto& c : cases) {
        World world;
        EXPECT_TRUE(loadSimulationEntry(world, "Milliseconds per update", c.value));
        EXPECT_EQ(world.msPerUpdate, c.expected) << *c.value.toDouble();
    }
    World world;
    loadSimulationEntry(world, "Milliseconds per update", Value(NAN));
    // NaN passes the clamp unchanged, and as it equals nothing, not even itself, it has to be
    // tested with isnan.
    EXPECT_TRUE(std::isnan(world.msPerUpdate));
    // Keys are matched with their case, and the return value tells the caller whether the key was
    // known.
    EXPECT_FALSE(loadSimulationEntry(world, "milliseconds per update", Value(1.0)));
}

TEST(DocumentFormat, LongNamesAreCutToTheNameField) {
    // A name can have 254 bytes. The two-byte é takes bytes 254 and 255, so a plain cut would
    // leave half a character; the cut moves back to 253.
    const std::string longName = std::string(253, 'a') + "é" + "tail"; // é straddles byte 254
    Dictionary body;
    body.set("Body name", longName);
    Dictionary bodies;
    bodies.set("100", body);
    Dictionary view;
    view.set("View name", longName);
    Dictionary views;
    views.set("0", view);
    Dictionary document;
    document.set("World name", longName);
    document.set(kBodiesKey, bodies);
    document.set(kViewsKey, views);
    Loaded loaded(document);
    const std::string cut(253, 'a');
    EXPECT_EQ(loaded.world.name, cut);
    EXPECT_EQ(loaded.bodies()[0]->name, cut);
    EXPECT_EQ(loaded.views[0]->name, cut);
    EXPECT_EQ(loaded.renames[0], longName); // the hook sees the text as stored
}

TEST(DocumentFormat, SelectionsStayValidAcrossSaveAndLoad) {
    World world;
    fillWorld(world);
    View view(0);
    view.trackBodyId = 101;
    view.selectedBodyId = 102;
    Dictionary saved;
    saveDocument(world, {&view}, {}, saved);
    Loaded loaded(saved);
    // An assertion that ends the test, because the next lines use the body that was found. Ids
    // survive saving, so 101 still means "Planet 1".
    ASSERT_NE(loaded.world.findBody(loaded.views[0]->trackBodyId), nullptr);
    EXPECT_STREQ(loaded.world.findBody(loaded.views[0]->trackBodyId)->name, "Planet 1");
    EXPECT_STREQ(loaded.world.findBody(loaded.views[0]->selectedBodyId)->name, "Planet 2");
}

TEST(DocumentFormat, LoadingKeepsWithinTheLimitsAndSaysWhatItChanged) {
    const auto withViews = [](int count) {
        Dictionary views;
        for (int i = 0; i < count; ++i)
            views.append(std::to_string(i), Dictionary());
        // Views are counted by usable entries, so this one neither takes a place among the 64 nor
        // adds to the number left out.
        views.append("not a view", 1); // skipped, not counted
        Dictionary document;
        document.set(kViewsKey, views);
        return document;
    };
    const auto withTrace = [](Value points) {
        Dictionary document;
        document.set("Trace history points", points);
        return document;
    };
    // The limits apply after conversion, which shows in the messages: 1e300 is reported as
    // 2147483647, the int it was first held to. A value at the limit passes without a notice, and
    // so does -1. Documents without a trace setting show the default of 20000.
    const struct {
        const char* name;
        Dictionary document;
        std::size_t views;
        int traceHistory;
        std::vector<std::string> notices;
    } cases[] = {
        {"64 views", withViews(64), 64, 20000, {}},
        {"65 views",
         withViews(65),
         64,
         20000,
         {"the document holds 65 view windows; only the first 64 were opened (1 left out)"}},
        {"1000 views",
         withViews(1000),
         64,
         20000,
         {"the document holds 1000 view windows; only the first 64 were opened (936 left out)"}},
        {"trace history at the limit", withTrace(1000000), 0, 1000000, {}},
        {"trace history 2147483647",
         withTrace(2147483647),
         0,
         1000000,
         {"a trace history of 2147483647 points is more than the 1000000 allowed; it was set "
          "to 1000000"}},
        {"trace history 1e300",
         withTrace(1e300),
         0,
         1000000,
         {"a trace history of 2147483647 points is more than the 1000000 allowed; it was set "
          "to 1000000"}},
        {"trace history -1", withTrace(-1), 0, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded(c.document);
        EXPECT_EQ(loaded.views.size(), c.views);
        EXPECT_EQ(loaded.world.traceHistoryPoints, c.traceHistory);
        EXPECT_EQ(loaded.notices.changes, c.notices);
    }
}

TEST(DocumentFormat, LoadedNamesAreCleaned) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The length is given because the text contains a NUL, which would otherwise end it after five
    // characters.
    const std::string hostile = std::string("t\tn\nz\0e\x1B[1m\xFFok", 14);
    // The line break, the NUL, the escape and the byte FF are each replaced; the tab stays.
    const std::string clean = "t\tn" + fffd + "z" + fffd + "e" + fffd + "[1m" + fffd + "ok";
    Dictionary body;
    body.set("Body name", hostile);
    Dictionary bodies;
    bodies.set("100", body);
    Dictionary view;
    view.set("View name", hostile);
    Dictionary views;
    views.set("0", view);
    Dictionary document;
    document.set("World name", hostile);
    document.set(kBodiesKey, bodies);
    document.set(kViewsKey, views);
    // A name is cleaned before the rename hook sees it but cut to the field afterwards, so the
    // hook gets this clean text here and would get an overlong name at its full length.
    const Loaded loaded(document);
    EXPECT_EQ(loaded.world.name, clean);
    EXPECT_EQ(loaded.bodies()[0]->name, clean);
    EXPECT_EQ(loaded.views[0]->name, clean);
    EXPECT_EQ(loaded.renames[0], clean); // the body menu gets the name as stored

    // 300 bytes of 3-byte characters, or invalid bytes that each grow to 3: cut at a character
    // boundary within 254 bytes after the replacement.
    std::string euros;
    // 254 bytes hold 84 characters of three bytes, 252 in all, and leave 2 bytes unused.
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC";
    // The second text has just 100 bytes and would fit, but each invalid byte becomes three, 300
    // in all. The length must therefore be checked after cleaning; 84 replacements remain.
    for (const auto& [text, expected] :
         {std::pair{euros, euros.substr(0, 252)}, std::pair{std::string(100, '\x80'), [&] {
                                                                std::string s;
                                                                for (int i = 0; i < 84; ++i)
                                                                    s += fffd;
                                                                return s;
                                                            }()}}) {
        Dictionary named;
        named.set("World name", text);
        EXPECT_EQ(Loaded(named).world.name, expected);
    }
}

TEST(DocumentFormat, ADocumentWithMoreBodiesThanTheLimitIsRefused) {
    TempDir dir;
    // One document exactly at the limit and one a single body beyond it, so that a limit off by
    // one fails either way.
    for (const int count : {kMaxBodies, kMaxBodies + 1}) {
        SCOPED_TRACE(count);
        std::string text = "<plist><dict><key>Bodies</key><dict>";
        for (int i = 0; i < count; ++i)
            text += "<key>" + std::to_string(100 + i) + "</key><dict/>";
        // An entry that isn't a dictionary doesn't count as a body, so the document at the limit
        // is accepted in spite of it.
        text += "<key>not a body</key><true/></dict></dict></plist>";
        const std::string path = dir.file("bodies.nbs");
        writeFile(path, text);
        const DocumentFileRead read = readDocumentFile(path);
        if (count == kMaxBodies) {
            EXPECT_TRUE(succeeded(read.outcome));
        } else {
            // Reading stops at the first body too many. The text before the section's entries
            // takes 36 characters, the 250000 allowed bodies 5889300, and the next key 17, so that
            // body's <dict/> starts at column 5889354. Changing the generated text shifts this
            // number.
            EXPECT_TRUE(
                failedWith(read.outcome, path + ": the document holds more than 250000 bodies, the "
                                                "most a world can have (line 1, column 5889354)"));
            // A refused document gives back nothing, not the bodies read up to that point.
            EXPECT_TRUE(read.dictionary.empty());
        }
    }
}

TEST(DocumentFormat, ReadingKeepsOnlyWhatLoadingUses) {
    TempDir dir;
    std::string views;
    // Two views more than the limit of 64, each with one known key and one unknown.
    for (int i = 0; i < 66; ++i)
        views += "<key>" + std::to_string(i) +
                 "</key><dict><key>View name</key><string>v</string>"
                 "<key>junk</key><string>x</string></dict>";
    const std::string path = dir.file("doc.nbs");
    writeFile(path, "<plist><dict>"
                    "<key>Time step</key><real>0.5</real>"
                    "<key>Junk</key><dict><key>a</key><dict><key>b</key><true/></dict></dict>"
                    "<key>Bodies</key><dict><key>100</key><dict><key>Mass</key><real>2</real>"
                    "<key>junk</key><dict><key>deep</key><true/></dict></dict>"
                    "<key>not a body</key><true/></dict>"
                    "<key>Views</key><dict>" +
                        views + "</dict></dict></plist>");
    const DocumentFileRead read = readDocumentFile(path);
    ASSERT_TRUE(succeeded(read.outcome));
    // Counts the views in the file, while the dictionary further down holds just the 64 that were
    // kept; the difference is what the notice reports.
    EXPECT_EQ(read.views, 66);
    const Dictionary& d = read.dictionary;
    // The time step and the two sections. "Junk" is dropped together with everything nested in it.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(*d.find("Time step")->asReal(), 0.5);
    const Dictionary& bodies = *d.find(kBodiesKey)->asDictionary();
    ASSERT_EQ(bodies.size(), 1u);
    // Unknown keys are dropped inside a body too, so just the mass is left.
    EXPECT_EQ(bodies.begin()->second.asDictionary()->size(), 1u);
    const Dictionary& kept = *d.find(kViewsKey)->asDictionary();
    EXPECT_EQ(kept.size(), 64u);
    EXPECT_EQ(kept.begin()->second.asDictionary()->size(), 1u);

    // Loading the same file body by body gives the same world and views, and says what it left
    // out.
    World world;
    int opened = 0;
    // The rename hook is left unset, as no body in this file has a name.
    DocumentLoadHooks hooks;
    hooks.openView = [&](const std::string&, const Dictionary& entry) {
        ++opened;
        // The hook receives an entry that has already been filtered: the view's name without the
        // unknown key.
        EXPECT_EQ(entry.size(), 1u);
    };
    const DocumentFileLoad load = loadDocumentFile(path, world, hooks);
    EXPECT_TRUE(succeeded(load.outcome));
    EXPECT_EQ(load.notices.changes,
              std::vector<std::string>{"the document holds 66 view windows; only the first 64 "
                                       "were opened (2 left out)"});
    EXPECT_EQ(opened, 64);
    EXPECT_EQ(world.timeStep, 0.5);
    ASSERT_EQ(world.bodies->getCount(), 1);
    EXPECT_EQ(bodyAt(world.bodies->getFirst())->mass, 2.0);
    // The single body kept its id 100, so numbering goes on from there just as it does when
    // loading from a dictionary.
    EXPECT_EQ(world.nextBodyId, 101);
}

// The unit system rides on optional keys after the simulation settings: none for model units,
// the system's name for a preset, the units too for a custom system. Every reader keeps them.
TEST(DocumentFormat, UnitSystemKeysRoundTripAndOldDocumentsAreInModelUnits) {
    // Each unit pairs a label with its size in metres, seconds or kilograms.
    const UnitSystem custom =
        UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"M\u2295", 5.972168494074286e24});
    const struct {
        const char* name;
        UnitSystem units;
        const char* keys; // after "Trace history points"
    } cases[] = {
        {"model units", UnitSystem(), ""},
        {"astronomical", UnitSystem::of(UnitSystemKind::Astronomical), "Unit system|"},
        {"custom", custom,
         "Unit system|Length unit|Length unit in metres|Time unit|Time unit in seconds|"
         "Mass unit|Mass unit in kilograms|"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.units = c.units;
        Dictionary saved;
        saveDocument(world, {}, {}, saved);
        std::string keys;
        // Skips the eight simulation keys that are written for any world, then collects up to the
        // Bodies section. The loop relies on that section being saved, as nothing else ends it.
        for (auto it = std::next(saved.begin(), 8); it->first != kBodiesKey; ++it)
            keys += it->first + "|";
        EXPECT_EQ(keys, c.keys);

        // Three ways back are compared: from the dictionary, from the file into a dictionary, and
        // from the file straight into a world. A unit key missing from one reader's list of known
        // keys would fail just there.
        EXPECT_EQ(Loaded(saved).world.units, c.units);
        const std::string path = dir.file("units.nbs");
        ASSERT_TRUE(succeeded(writeDocumentFile(path, world, {}, {})));
        const DocumentFileRead read = readDocumentFile(path);
        ASSERT_TRUE(succeeded(read.outcome));
        // Whole-dictionary equality shows that the file reader drops none of the saved keys and
        // changes no value.
        EXPECT_TRUE(read.dictionary == saved);
        World streamed;
        ASSERT_TRUE(succeeded(loadDocumentFile(path, streamed, {}).outcome));
        EXPECT_EQ(streamed.units, c.units);
    }

    // A document without the keys, as older versions wrote, is in model units; a reset world
    // is too.
    World world;
    world.units = custom;
    world.reset();
    EXPECT_EQ(world.units, UnitSystem());
    Dictionary old;
    old.set("Time step", 0.5);
    EXPECT_EQ(Loaded(old).world.units, UnitSystem());

    // The keys may come in any order; a preset ignores custom units, an unknown system is read
    // as model units and said so.
    Dictionary mixed;
    mixed.set("Length unit in metres", 2.0);
    mixed.set("Unit system", "SI");
    mixed.set("Length unit", "two metres");
    const Loaded si(mixed);
    EXPECT_EQ(si.world.units.kind, UnitSystemKind::SI);
    // The preset decides the unit in use, one metre, in spite of the stored size of 2.
    EXPECT_EQ(si.world.units.length().inSI, 1.0);
    // The custom unit is still kept alongside the preset, though its size and label came from
    // separate keys on either side of the system's name.
    EXPECT_EQ(si.world.units.customLength, (Unit{"two metres", 2.0}));
    Dictionary unknown;
    unknown.set("Unit system", "Imperial");
    const Loaded imperial(unknown);
    EXPECT_EQ(imperial.world.units, UnitSystem());
    EXPECT_EQ(imperial.notices.changes,
              std::vector<std::string>{
                  "the unit system \"Imperial\" is unknown; the numbers are read in model units"});
    // The kind tells how a key's value is to be read. The system is a name and a unit's size is a
    // real number.
    EXPECT_EQ(simulationFieldKind("Unit system"), FieldKind::Name);
    EXPECT_EQ(simulationFieldKind("Mass unit in kilograms"), FieldKind::Real);
}

// The gravity method and the tree's settings are optional keys: written only when one differs
// from its default (so a document with the exact pass is written as before), read back by both
// readers, and a document without them, or with a method this version does not know, runs the
// exact pass.
TEST(DocumentFormat, GravityMethodKeysRoundTripAndDefaultToExact) {
    struct Case {
        const char* name;
        GravityMethod method;
        double theta, eps;
        // Whether the three keys are expected in the document. They are written together or not at
        // all, so a changed angle alone also brings the method and the softening.
        bool written;
    };
    for (const Case& c : {Case{"defaults", GravityMethod::Exact, kDefaultOpeningAngle, 0.0, false},
                          Case{"tree", GravityMethod::Tree, 0.7, 1.0 / 3.0, true},
                          Case{"exact with a changed angle", GravityMethod::Exact, 0.3, 0.0, true},
                          Case{"tree at the defaults", GravityMethod::Tree, 0.5, 0.0, true}}) {
        SCOPED_TRACE(c.name);
        World world;
        fillWorld(world);
        world.gravityMethod = c.method;
        world.openingAngle = c.theta;
        world.softening = c.eps;
        Dictionary saved;
        saveDocument(world, {}, {}, saved);
        EXPECT_EQ(saved.find("Gravity method") != nullptr, c.written);
        EXPECT_EQ(saved.find("Opening angle") != nullptr, c.written);
        EXPECT_EQ(saved.find("Softening length") != nullptr, c.written);
        TempDir dir;
        const std::string path = dir.file("tree.nbs");
        ASSERT_TRUE(succeeded(writeDocumentFile(path, world, {}, {})));
        World streamed;
        ASSERT_TRUE(succeeded(loadDocumentFile(path, streamed, {}).outcome));
        const Loaded loaded(saved);
        // The braces need pointers of a single type. loaded is const and streamed is not, hence
        // the cast.
        for (const World* w : {&loaded.world, static_cast<const World*>(&streamed)}) {
            EXPECT_EQ(w->gravityMethod, c.method);
            EXPECT_EQ(w->openingAngle, c.theta);
            EXPECT_EQ(w->softening, c.eps);
        }
        // Notices are for what loading had to change, and a method it knows is taken over as it
        // stands.
        EXPECT_TRUE(loaded.notices.empty());
    }

    Dictionary later;
    // The trailing line break must not reach the notice as it is; it shows up there as U+FFFD.
    later.set("Gravity method", std::string("Multipole\n"));
    later.set("Opening angle", 0.9);
    // Its name is cleaned as a body's would be.
    const Loaded unknown(later);
    EXPECT_EQ(unknown.world.gravityMethod, GravityMethod::Exact);
    // Falling back to the exact pass affects the method alone: the angle stored with it is still
    // loaded.
    EXPECT_EQ(unknown.world.openingAngle, 0.9);
    EXPECT_EQ(unknown.notices.changes,
              std::vector<std::string>{
                  "the gravity method \"Multipole\uFFFD\" is unknown; the exact pass was chosen"});
    EXPECT_EQ(simulationFieldKind("Gravity method"), FieldKind::Name);
    EXPECT_EQ(simulationFieldKind("Softening length"), FieldKind::Real);
}

} // namespace

// The overlays ride on optional view keys after "View name", each written only while its
// overlay is shown, so that a view without overlays is written as before; the file reader keeps
// them and both loaders read them.
TEST(DocumentFormat, OverlayKeysAreWrittenWhenShownAndReadBack) {
    const struct {
        const char* name;
        bool scaleBar, labels, time, axes;
        const char* keys; // after "View name"
    } cases[] = {
        {"none", false, false, false, false, ""},
        {"the scale bar", true, false, false, false, "Show scale bar|"},
        {"time and axes", false, false, true, true, "Show elapsed time|Show axes|"},
        {"all", true, true, true, true,
         "Show scale bar|Show body labels|Show elapsed time|Show axes|"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        View view(0);
        view.showScaleBar = c.scaleBar;
        view.showLabels = c.labels;
        view.showTime = c.time;
        view.showAxes = c.axes;
        const Dictionary saved = saveView(view);
        std::string keys;
        // The first 25 keys are written for any view, so what follows them is just the overlays
        // that are shown, in a fixed order.
        for (auto it = std::next(saved.begin(), 25); it != saved.end(); ++it)
            keys += it->first + "|";
        EXPECT_EQ(keys, c.keys);

        const std::string path = dir.file("overlays.nbs");
        ASSERT_TRUE(succeeded(writeDocumentFile(path, world, {&view}, {})));
        const DocumentFileRead read = readDocumentFile(path);
        ASSERT_TRUE(succeeded(read.outcome));
        // The first way back: the file is read into a dictionary, which is then loaded. A key the
        // reader didn't know would be lost before the load.
        const Loaded fromFile(read.dictionary);
        World streamedWorld;
        std::vector<std::unique_ptr<View>> streamed;
        DocumentLoadHooks hooks;
        hooks.openView = [&](const std::string& key, const Dictionary& entry) {
            // The second way back, with the view filled while the file is being loaded. The index
            // given here doesn't matter to the flags compared below.
            streamed.push_back(std::make_unique<View>(0));
            loadView(*streamed.back(), key, entry);
        };
        ASSERT_TRUE(succeeded(loadDocumentFile(path, streamedWorld, hooks).outcome));
        ASSERT_EQ(fromFile.views.size(), 1u);
        ASSERT_EQ(streamed.size(), 1u);
        // Both loaders must agree with the row, including the flags that are off and so have no
        // key in the file.
        for (const View* got : {fromFile.views[0].get(), streamed[0].get()}) {
            EXPECT_EQ(got->showScaleBar, c.scaleBar);
            EXPECT_EQ(got->showLabels, c.labels);
            EXPECT_EQ(got->showTime, c.time);
            EXPECT_EQ(got->showAxes, c.axes);
        }
    }

    // Written off by another program, a key is read and left out when saved again.
    Dictionary entry;
    entry.set("Show axes", false);
    entry.set("Show body labels", true);
    View view(0);
    loadView(view, "0", entry);
    EXPECT_FALSE(view.showAxes);
    EXPECT_TRUE(view.showLabels);
    const Dictionary again = saveView(view);
    // A flag that is off is the default, so saving leaves its key out even though the document it
    // was loaded from had one.
    EXPECT_EQ(again.find("Show axes"), nullptr);
    EXPECT_EQ(*again.find("Show body labels")->asBoolean(), true);
}
