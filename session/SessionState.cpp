/*
 * Copies a world's settings, time, counters and bodies into a session state and back, and
 * estimates the memory such a state takes. The estimate adds string and vector capacities to the
 * structures' sizes, going down into nested dictionaries.
 */
#include "SessionState.h"

#include "PositionPoint.h"
#include "Session.h"
#include "World.h"

using namespace gravitas;

std::size_t SessionState::bytes() const {
    std::size_t total = sizeof(SessionState) + settings.name.capacity() + approximateBytes(design);
    for (const BodyState& body : bodies)
        total += body.bytes();
    for (const WindowState& window : windows)
        total += sizeof(WindowState) + window.view.name.capacity();
    total += designIdentities.viewIds.capacity() * sizeof(int);
    if (traces)
        total += traceHistoryBytes(*traces);
    return total;
}

// Counts one list node and one point per entry, so the cost grows linearly and an empty history
// counts as 0.
std::size_t traceHistoryBytes(const LinkedList& traces) {
    return std::size_t(traces.getCount()) * (sizeof(ListNode) + sizeof(PositionPoint));
}

void captureWorld(const World& world, SessionState& state) {
    state.settings = WorldSettings::of(world);
    state.elapsedTime = world.elapsedTime;
    state.nextBodyId = world.nextBodyId;
    state.nextViewId = world.nextViewId;
    // A state used before must not keep its earlier bodies.
    state.bodies.clear();
    state.bodies.reserve(std::size_t(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        state.bodies.push_back(BodyState::of(*bodyAt(n)));
}

void restoreWorld(const SessionState& state, Session& session, World& world) {
    applyChange(session, world, WorldSettings::of(world), state.settings);
    world.elapsedTime = state.elapsedTime;
    for (const BodyState& body : state.bodies)
        world.insertBody(body.makeBody(), 0);
    // Set after the bodies are in, so the saved counters stand whatever inserting did to them.
    world.nextBodyId = state.nextBodyId;
    world.nextViewId = state.nextViewId;
}

std::size_t approximateBytes(const Dictionary& dictionary) {
    std::size_t total = sizeof(Dictionary);
    // Values other than text and dictionaries add nothing beyond their entry. One number beside an
    // inner dictionary of one number gives two dictionaries, three entries and three key
    // capacities.
    for (const auto& [key, value] : dictionary) {
        total += sizeof(Dictionary::Entry) + key.capacity();
        if (const std::string* text = value.asString())
            total += text->capacity();
        else if (const Dictionary* inner = value.asDictionary())
            total += approximateBytes(*inner);
    }
    return total;
}
