/*
 * Checks that edits to a simulation session can be undone and redone without disturbing the rest
 * of it. The fixture builds a document of three bodies and two views; its helpers take the state
 * before a change, make the change directly on the object, then push a command for it. The first
 * test runs a table of edits and compares whole saved documents, while the later ones look at
 * merging, list order, ids, objects that have gone and the stack's limit. Everything goes through
 * the session's one undo stack, so the order of pushes and undos matters throughout.
 */
#include "UndoCommands.h"
#include "DocumentFormat.h"
#include "FrameAll.h"
#include "NameField.h"
#include "NewBody.h"
#include "OrbitSteps.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace gravitas;

namespace {

// The table's rows reach the fixture's helpers from outside the test body.
class UndoCommandsTest : public ::testing::Test {
public:
    // Ids start at 100, so Sun is 100, Earth 101 and Moon 102, and each mass equals the id: the
    // tests below rely on 100.0 and 101.0 as the starting masses. The shared velocity gives the
    // bodies a total momentum that is not zero.
    void SetUp() override {
        for (const char* name : {"Sun", "Earth", "Moon"}) {
            Body& body = *session.world().createBody();
            session.renameBody(body, name);
            body.position = Vector(10.0 * body.bodyId, 1.0, 0.5);
            body.velocity = Vector(0.0, 0.25, -1.0);
            body.mass = body.bodyId;
        }
        // The body that the circular orbit puts around the Sun.
        openView().selectedBodyId = 101;
        // A second call adds a second view, so this spacing belongs to view(1) and the selection
        // above to view(0).
        openView().gridSpacing = 40.0;
    }

    // A view as a window shows it.
    View& openView() {
        View& view = *session.views().find(session.addView());
        view.trackball->setSize(320, 240);
        return view;
    }
    void removeViews() {
        for (const int id : session.views().ids())
            session.removeView(id);
    }
    // The document a save of all sections writes.
    Dictionary document() const {
        Dictionary document;
        saveDocument(session.world(), session.views().all(), DocumentSections{}, document);
        return document;
    }

    // Dereferences the result of the search, which is null for an id that is gone: call it just
    // for bodies known to exist.
    Body& body(int id) { return *session.world().findBody(id); }
    View& view(int index) { return *session.views().find(viewId(index)); }
    // The index counts positions in the list of views and is not an id: with the fixture's two
    // views, 1 gives id 101.
    int viewId(int index) const { return session.views().ids()[std::size_t(index)]; }

    // An edit as a palette makes it: the state before, the change, the command after.
    void edit(PendingEdit pending, const std::function<void()>& change) {
        // The caller has made the pending edit already, so it holds the state from before this
        // change. Called afterwards, it returns null if nothing changed. The stack takes ownership
        // of a pushed command, and push() calls its redo() at once, on an object that already has
        // the new value.
        change();
        if (std::unique_ptr<QUndoCommand> command = pending())
            stack.push(command.release());
    }
    void editBody(int id, const QString& field, const std::function<void(Body&)>& change) {
        // The begin call is an argument, so it runs before edit() makes the change. The field name
        // also tells which edits may merge.
        edit(beginBodyEdit(session, id, "Change " + field, field), [&] { change(body(id)); });
    }
    void deleteBodies(const QString& text, const std::vector<int>& ids) {
        // The entries must be taken while the bodies are still in the world, since the command
        // needs their contents and their places to bring them back.
        auto entries = bodyEntries(session.world(), ids);
        for (int id : ids)
            session.world().deleteBody(id);
        stack.push(
            new BodiesCommand(session, text, BodiesCommand::Kind::Deleted, std::move(entries)));
    }
    std::vector<int> bodyIds() const {
        std::vector<int> ids;
        // Walks the world's list from its first node, so the result shows the order of the bodies
        // as well as which ones exist.
        for (const ListNode* n = session.world().bodies->getFirst(); n; n = n->next)
            ids.push_back(bodyAt(n)->bodyId);
        return ids;
    }

    Session session{[] { return false; }};
    // Bound to the stack inside the session, so it has to be declared after it: members are
    // initialised in the order of declaration.
    QUndoStack& stack = session.undoStack();
};

// Every kind of command, applied, undone and redone: the document as a save writes it is the one
// from before after each undo and the one from after after each redo, bit for bit.
TEST_F(UndoCommandsTest, EveryCommandUndoesAndRedoesToTheSameDocument) {
    // The rows share one fixture and run in this order, each starting from the document that the
    // undos of the row before have restored.
    const struct {
        const char* name;
        std::function<void(UndoCommandsTest&)> apply;
    } cases[] = {
        {"mass", [](auto& t) { t.editBody(101, "Mass", [](Body& b) { b.mass = 5.97e24; }); }},
        {"radius", [](auto& t) { t.editBody(101, "Radius", [](Body& b) { b.radius = -0.0; }); }},
        {"name",
         // As the body palette renames: through the session, which keeps the body list.
         [](auto& t) {
             t.editBody(101, "Name", [&t](Body& b) { t.session.renameBody(b, "Terra"); });
         }},
        {"colour",
         [](auto& t) {
             t.editBody(102, "Colour", [](Body& b) {
                 b.color[0] = 1.0f;
                 b.color[2] = 0.125f;
             });
         }},
        {"position",
         [](auto& t) { t.editBody(100, "Position Y", [](Body& b) { b.position.y = 1e300; }); }},
        {"velocity",
         [](auto& t) { t.editBody(100, "Velocity Z", [](Body& b) { b.velocity.z = 3.0; }); }},
        {"switches",
         [](auto& t) {
             // Two fields of one body do not merge, so this row leaves two commands, which the
             // loops below undo and redo together.
             t.editBody(102, "Trace", [](Body& b) { b.traceEnabled = true; });
             t.editBody(102, "Vectors", [](Body& b) { b.showVectors = false; });
         }},
        {"new body",
         [](auto& t) {
             // The body and its selection in the main view, one step.
             t.session.views().setMainId(t.viewId(0));
             // The function pushes its own command, so the row pushes none. The main view has to
             // be chosen first, because that is where the new body gets selected.
             const Body& created = newBodyInFront(t.session);
             EXPECT_EQ(t.view(0).selectedBodyId, created.bodyId);
         }},
        {"delete a body", [](auto& t) { t.deleteBodies("Delete Earth", {101}); }},
        {"delete all bodies", [](auto& t) { t.deleteBodies("Delete All Bodies", t.bodyIds()); }},
        {"world parameters",
         [](auto& t) {
             World& w = t.session.world();
             // The one string serves as text and as field. The names all differ, so the eight
             // edits below stay eight commands.
             const auto world = [&t](const char* field, const std::function<void()>& change) {
                 t.edit(beginWorldEdit(t.session, field, field), change);
             };
             world("Time Step", [&] { w.timeStep = 0.5; });
             world("G", [&] { w.gravitationalConstant = 1.0; });
             world("Adaptive", [&] { w.adaptiveTimeStepping = true; });
             // Sets the restitution that the next edit sets again. Undoing in reverse order goes
             // from 0.75 to 0.0, and then to the value from before.
             world("Collisions", [&] {
                 w.mergeOnCollision = false;
                 w.restitution = 0.0;
             });
             world("Restitution", [&] { w.restitution = 0.75; });
             world("Speed", [&] { w.msPerUpdate = 40.0f; });
             world("Trace Length", [&] { w.traceHistoryPoints = 7; });
             world("Name", [&] { setNameField(w.name, "Solar system"); });
         }},
        {"view settings",
         [](auto& t) {
             View& v = t.view(1);
             const auto viewEdit = [&t](const char* field, const std::function<void()>& change) {
                 t.edit(beginViewEdit(t.session, t.viewId(1), field, field), change);
             };
             viewEdit("Camera", [&] { v.cameraPosition.x = -3.0; });
             viewEdit("Focus", [&] { v.cameraFocus.z = 2.0; });
             viewEdit("Roll", [&] { v.trackball->rotation.fromEulerAngles(0.1, 0.2, 0.3); });
             viewEdit("Tracking", [&] {
                 v.trackBody = true;
                 v.trackBodyId = 101;
             });
             viewEdit("Distance", [&] { v.autoDistance = 12.0; });
             viewEdit("Grid", [&] { v.gridEnabled = false; });
             viewEdit("Grid Colour", [&] { v.gridColor[1] = 0.5f; });
             viewEdit("Traces", [&] { v.showTraces = false; });
             viewEdit("Vectors", [&] { v.showVectors = false; });
             viewEdit("Overlays", [&] {
                 v.showScaleBar = true;
                 v.showLabels = true;
                 v.showTime = true;
                 v.showAxes = true;
             });
             viewEdit("Name", [&] { setNameField(v.name, "Side"); });
         }},
        {"frame all",
         [](auto& t) {
             t.session.views().setMainId(t.viewId(1));
             frameAllBodies(t.session);
         }},
        {"circular orbit",
         [](auto& t) {
             // View 0 is the one with Earth selected, and the orbit is laid around the Sun, id
             // 100.
             t.session.views().setMainId(t.viewId(0));
             EXPECT_EQ(circularOrbitAround(t.session, 100), CircularOrbitOutcome::Set);
         }},
        {"orbit helpers",
         [](auto& t) {
             // Both steps have something to do: the bodies move with the same velocity, and with y
             // = 1 for all three their centre of mass cannot be at the origin.
             EXPECT_EQ(zeroTotalMomentumStep(t.session), ShiftOutcome::Done);
             EXPECT_EQ(centreOfMassToOriginStep(t.session), ShiftOutcome::Done);
         }},
        {"import",
         [](auto& t) {
             std::vector<int> ids;
             for (int i = 0; i < 2; ++i) {
                 Body& imported = *t.session.world().createBody();
                 imported.mass = 1e-3 * i;
                 // The ids are collected, not assumed: the "new body" row used 103, and undoing it
                 // does not free that number.
                 ids.push_back(imported.bodyId);
             }
             t.stack.push(new BodiesCommand(t.session, "Import Bodies",
                                            BodiesCommand::Kind::Created,
                                            bodyEntries(t.session.world(), ids)));
         }},
        {"reset",
         [](auto& t) {
             auto reset = [&t] {
                 t.session.world().reset();
                 t.removeViews();
             };
             // Must come before the reset, which empties what is captured here. The command also
             // receives the reset as a function, so that function may refer to the fixture but not
             // to locals of this row.
             SessionState before = t.session.captureSession();
             reset();
             t.stack.push(new SessionCommand(t.session, "Reset", std::move(before), reset));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the commands of the row before without touching the document, so the count and
        // the undo loops concern this row alone.
        stack.clear();
        const Dictionary before = document();
        c.apply(*this);
        const Dictionary after = document();
        // A row that changed nothing would pass the comparisons below without testing anything.
        ASSERT_NE(before, after);
        ASSERT_GE(stack.count(), 1);
        // The second round undoes what a redo produced, where deleted and recreated bodies are new
        // objects that a command must find again.
        for (int round = 0; round < 2; ++round) {
            while (stack.canUndo())
                stack.undo();
            EXPECT_EQ(document(), before);
            while (stack.canRedo())
                stack.redo();
            EXPECT_EQ(document(), after);
        }
        // Each round ends redone, so the row is taken back once more; otherwise "delete all
        // bodies" would leave the later rows without bodies.
        while (stack.canUndo())
            stack.undo();
    }
}

TEST_F(UndoCommandsTest, ConsecutiveEditsOfOneFieldOfOneObjectMerge) {
    const double mass = body(101).mass;
    editBody(101, "Mass", [](Body& b) { b.mass = 2.0; });
    editBody(101, "Mass", [](Body& b) { b.mass = 3.0; });
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Change Mass");
    // Another body, another field, or the world: a command of their own.
    editBody(102, "Mass", [](Body& b) { b.mass = 4.0; });
    // Same body as the edit before, but another field. The world edit after it repeats the text
    // and field of a mass edit and still stays apart, as its object differs.
    editBody(102, "Radius", [](Body& b) { b.radius = 4.0; });
    edit(beginWorldEdit(session, "Change Mass", "Mass"),
         [this] { session.world().timeStep = 1.0; });
    EXPECT_EQ(stack.count(), 4);
    stack.undo();
    stack.undo();
    stack.undo();
    stack.undo();
    // The fourth undo takes back both merged edits at once, from 3 to the original 101 and not to
    // 2.
    EXPECT_EQ(body(101).mass, mass);

    // Typed back to the value it had: nothing is left to undo.
    stack.clear();
    editBody(100, "Mass", [](Body& b) { b.mass = 9.0; });
    // Body 100 started at mass 100, so the merged command would lead from 100 to 100, and it
    // leaves the stack.
    editBody(100, "Mass", [](Body& b) { b.mass = 100.0; });
    EXPECT_EQ(stack.count(), 0);
    // An edit that changes nothing is no command.
    editBody(100, "Mass", [](Body& b) { b.mass = 100.0; });
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(UndoCommandsTest, ADeletedBodyComesBackWithItsIdInItsPlace) {
    // The list goes from 100, 101, 102 to 100, 102 and then to 102. Both deleted bodies had 102
    // after them when they were taken out, so each undo puts its body directly before 102.
    deleteBodies("Delete Earth", {101});
    deleteBodies("Delete Sun", {100});
    EXPECT_EQ(bodyIds(), (std::vector<int>{102}));
    stack.undo();
    EXPECT_EQ(bodyIds(), (std::vector<int>{100, 102}));
    stack.undo();
    EXPECT_EQ(bodyIds(), (std::vector<int>{100, 101, 102}));
    EXPECT_STREQ(body(101).name, "Earth");
    // Ids are never handed out twice.
    EXPECT_EQ(session.world().createBody()->bodyId, 103);

    // The body that followed it is gone (merged while running): at the end.
    session.world().deleteBody(103);
    // This push also discards the two undone deletions that could still be redone. Moon follows
    // Earth here, and is then deleted without a command, so the undo finds no follower and appends
    // Earth after the Sun.
    deleteBodies("Delete Earth", {101});
    session.world().deleteBody(102);
    stack.undo();
    EXPECT_EQ(bodyIds(), (std::vector<int>{100, 101}));
}

// A running simulation moves on between an edit and its undo: the undo gives back the field that
// was edited and leaves the motion alone; a body taken out comes back as it was taken out.
TEST_F(UndoCommandsTest, UndoWhileRunningRestoresOnlyWhatTheEditChanged) {
    editBody(101, "Mass", [](Body& b) { b.mass = 2.0; });
    // Written directly, with no command, as a simulation step would do it.
    body(101).position = Vector(5, 5, 5);
    stack.undo();
    EXPECT_EQ(body(101).mass, 101.0);
    EXPECT_EQ(body(101).position.x, 5.0);
    stack.redo();
    EXPECT_EQ(body(101).mass, 2.0);

    Body& created = *session.world().createBody();
    stack.push(new BodiesCommand(session, "New Body", BodiesCommand::Kind::Created,
                                 bodyEntries(session.world(), {created.bodyId})));
    // Changed after the push, so the entry taken then is out of date: the undo has to record the
    // body as it removes it for the redo to give back 42.
    created.velocity = Vector(0, 0, 42);
    stack.undo();
    // The reference to the created body is no longer valid after the undo, so the checks look it
    // up by id.
    EXPECT_EQ(session.world().findBody(103), nullptr);
    stack.redo();
    ASSERT_NE(session.world().findBody(103), nullptr);
    EXPECT_EQ(body(103).velocity.z, 42.0);
    EXPECT_EQ(bodyIds().back(), 103);
}

// An edit whose object is gone when it is undone changes nothing else.
TEST_F(UndoCommandsTest, EditsOfObjectsThatAreGoneDoNothing) {
    editBody(101, "Mass", [](Body& b) { b.mass = 2.0; });
    edit(beginViewEdit(session, viewId(1), "Grid", "Grid"),
         [this] { view(1).gridEnabled = false; });
    session.world().deleteBody(101);
    session.removeView(viewId(1));
    // Taken after both objects are gone, as the two undos must leave this state untouched.
    const Dictionary before = document();
    stack.undo();
    stack.undo();
    EXPECT_EQ(document(), before);
    EXPECT_FALSE(beginBodyEdit(session, 101, "Mass", "Mass")());
}

// Undoing a creation keeps the id used; undoing a reset brings back the counters of before.
TEST_F(UndoCommandsTest, IdCountersNeverGoBackButAcrossAReset) {
    Body& created = *session.world().createBody();
    stack.push(new BodiesCommand(session, "New Body", BodiesCommand::Kind::Created,
                                 bodyEntries(session.world(), {created.bodyId})));
    stack.undo();
    // Id 103 counts as used although its body is gone; the redo brings back that same id instead
    // of taking 104.
    EXPECT_EQ(session.world().nextBodyId, 104);
    stack.redo();
    EXPECT_EQ(body(103).bodyId, 103);

    // Holds the counters as they stand, 104 for bodies and 102 for views, which the reset sets
    // back and the undo restores.
    SessionState before = session.captureSession();
    const auto reset = [this] {
        session.world().reset();
        removeViews();
    };
    reset();
    stack.push(new SessionCommand(session, "Reset", std::move(before), reset));
    EXPECT_EQ(session.world().nextBodyId, 100);
    stack.undo();
    EXPECT_EQ(session.world().nextBodyId, 104);
    EXPECT_EQ(session.world().nextViewId, 102);
    EXPECT_EQ(session.views().ids(), (std::vector<int>{100, 101}));
}

TEST_F(UndoCommandsTest, TheStackKeepsTheLastHundredCommands) {
    // Cycling through bodies 100, 101 and 102 keeps neighbouring edits of the same field from
    // merging, so five more commands are pushed than the stack holds.
    for (int i = 0; i < kUndoLimit + 5; ++i)
        editBody(100 + i % 3, "Mass", [i](Body& b) { b.mass = i; });
    EXPECT_EQ(stack.count(), kUndoLimit);
}

} // namespace
