#pragma once

class Session;
namespace gravitas {
class Body;
class World;
} // namespace gravitas

// Whether the world can take another body, and why not.
enum class NewBodyRoom { Room, TooManyBodies, NoIdsLeft };
NewBodyRoom roomForNewBody(const gravitas::World& world);

// A new body in front of the main view's camera, as a disc clear of the other bodies, selected in
// the main view; the body and its selection are one step that can be undone. The session must
// have a main view and its world room for the body (roomForNewBody).
gravitas::Body& newBodyInFront(Session& session);
