/*
 * Checks adding a body, choosing a circular orbit and shifting the whole system, each against a
 * session built in memory. The first tests share a fixture and look at outcomes, selection and
 * undo count. The last one runs a table of refused operations, comparing the saved document before
 * and after each call and then the undo count.
 */
#include "DocumentFormat.h"
#include "DocumentLimits.h"
#include "NewBody.h"
#include "OrbitSteps.h"
#include "Session.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace gravitas;

namespace {

// A session of its own for the body steps.
struct Scene {
    // Mass and position are written straight to the body, not through an undoable step. The last
    // test counts on this: it expects an empty undo stack after bodies were added here.
    Body& addBody(const char* name, double mass, Vector position) {
        Body& body = *session.world().createBody();
        session.renameBody(body, name);
        body.mass = mass;
        body.position = position;
        return body;
    }
    // The id must be set as main before mainView() is asked for the view.
    View& openMainView() {
        session.views().setMainId(session.addView());
        View& view = *session.mainView();
        view.trackball->setSize(320, 240);
        return view;
    }
    // Saves the world and all views into one value, so a single comparison covers both bodies and
    // view state such as the selection.
    Dictionary document() const {
        Dictionary document;
        saveDocument(session.world(), session.views().all(), DocumentSections{}, document);
        return document;
    }

    Session session{[] { return false; }};
};

// Inheriting from Scene lets test bodies use its members directly, and each test starts with a new
// session.
class BodyStepsTest : public ::testing::Test, protected Scene {};

TEST_F(BodyStepsTest, ANewBodyNeedsRoomAndAnId) {
    EXPECT_EQ(roomForNewBody(session.world()), NewBodyRoom::Room);
    session.world().nextBodyId = INT_MAX;
    EXPECT_EQ(roomForNewBody(session.world()), NewBodyRoom::NoIdsLeft);
    // Takes the id counter off its limit, so that the number of bodies is what stops the last
    // check.
    session.world().nextBodyId = 100;
    for (int i = 0; i < kMaxBodies; ++i)
        session.world().createBody();
    EXPECT_EQ(roomForNewBody(session.world()), NewBodyRoom::TooManyBodies);
}

TEST_F(BodyStepsTest, ANewBodyStandsClearOfTheOthersInFrontOfTheMainView) {
    openMainView();
    const Body& first = newBodyInFront(session);
    const Body& second = newBodyInFront(session);
    // The gap between centres must be at least 2.5 radii of the first body: for a radius of 2,
    // that is 5.
    EXPECT_GE((second.position - first.position).magnitude(), 1.5 * first.radius + first.radius);
    EXPECT_EQ(session.mainView()->selectedBodyId, second.bodyId);
    // One undo entry for each body added.
    EXPECT_EQ(session.undoStack().count(), 2);
}

TEST_F(BodyStepsTest, TheCircularOrbitOffersTheOtherBodiesHeaviestFirstChosen) {
    // The refusals are met in turn: each check supplies what the previous one lacked, until the
    // choice is ready.
    EXPECT_EQ(circularOrbitChoice(session).outcome, CircularOrbitChoice::Outcome::NoMainView);
    View& view = openMainView();
    const Body& planet = addBody("Planet", 1.0, Vector(5, 0, 0));
    EXPECT_EQ(circularOrbitChoice(session).outcome, CircularOrbitChoice::Outcome::NoSelection);
    view.selectedBodyId = planet.bodyId;
    EXPECT_EQ(circularOrbitChoice(session).outcome, CircularOrbitChoice::Outcome::NoOtherBody);
    addBody("Moon", 0.01, Vector(6, 0, 0));
    const Body& sun = addBody("Sun", 1000.0, Vector());
    const CircularOrbitChoice choice = circularOrbitChoice(session);
    EXPECT_EQ(choice.outcome, CircularOrbitChoice::Outcome::Ready);
    EXPECT_EQ(choice.bodyName, "Planet");
    EXPECT_EQ(choice.names, (std::vector<std::string>{"Moon", "Sun"}));
    // heaviest is an index into ids, not a body id.
    EXPECT_EQ(choice.ids[std::size_t(choice.heaviest)], sun.bodyId);
}

// Each refusal says why and changes nothing.
TEST(BodySteps, AnOrbitHelperThatCannotRecordsNothing) {
    const auto orbit = [](CircularOrbitOutcome expected,
                          const std::function<void(Scene&, Body&, Body&)>& arrange) {
        // Captures by value because the returned function runs after this call has ended, when
        // expected and arrange are gone.
        return std::function<void(Scene&)>([=](Scene& t) {
            View& view = t.openMainView();
            Body& body = t.addBody("Planet", 1.0, Vector(5, 0, 0));
            Body& primary = t.addBody("Sun", 1000.0, Vector());
            view.selectedBodyId = body.bodyId;
            arrange(t, body, primary);
            const int primaryId = primary.bodyId;
            // Taken after arrange, so the case's own changes don't count as a difference.
            const Dictionary before = t.document();
            EXPECT_EQ(circularOrbitAround(t.session, primaryId), expected);
            EXPECT_EQ(t.document(), before);
        });
    };
    const auto shift = [](ShiftOutcome expected, int bodies) {
        return std::function<void(Scene&)>([=](Scene& t) {
            // The dust is massless but moving and off the origin, so a shift applied by mistake
            // would show in the document.
            for (int i = 0; i < bodies; ++i)
                t.addBody("Dust", 0.0, Vector(i, 1, 2)).velocity = Vector(1, 0, 0);
            const Dictionary before = t.document();
            EXPECT_EQ(zeroTotalMomentumStep(t.session), expected);
            EXPECT_EQ(centreOfMassToOriginStep(t.session), expected);
            EXPECT_EQ(t.document(), before);
        });
    };
    const struct {
        const char* name;
        std::function<void(Scene&)> run;
    } cases[] = {
        {"on the primary",
         orbit(CircularOrbitOutcome::TooClose,
               [](auto&, Body& body, Body& primary) { body.position = primary.position; })},
        {"along the line of sight",
         orbit(CircularOrbitOutcome::AlongViewingDirection,
               [](auto& t, Body& body, Body& primary) {
                   // Puts the body 5 units from the primary, with the line between them parallel
                   // to the viewing direction.
                   body.position = primary.position - 5.0 * viewingDirection(*t.session.mainView());
               })},
        {"no attraction",
         orbit(CircularOrbitOutcome::NoAttraction,
               [](auto& t, Body&, Body&) { t.session.world().gravitationalConstant = 0.0; })},
        {"the primary gone", orbit(CircularOrbitOutcome::Gone,
                                   [](auto& t, Body&, Body& primary) {
                                       t.session.world().deleteBody(primary.bodyId);
                                   })},
        {"no body selected",
         orbit(CircularOrbitOutcome::Gone,
               [](auto& t, Body&, Body&) { t.session.mainView()->selectedBodyId = 0; })},
        {"no bodies", shift(ShiftOutcome::NoBodies, 0)},
        {"no total mass", shift(ShiftOutcome::NoTotalMass, 3)},
    };
    for (const auto& c : cases) {
        // The cases share their checks, so the name tells which one failed.
        SCOPED_TRACE(c.name);
        Scene t;
        c.run(t);
        // Catches a step that was recorded without changing the document, which the comparison
        // alone would miss.
        EXPECT_EQ(t.session.undoStack().count(), 0);
    }
}

} // namespace
