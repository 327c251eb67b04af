#pragma once

#include "Vector.h"

#include <optional>

class Session;
namespace gravitas {
class Body;
class View;
class World;
} // namespace gravitas

// Whether the world can take another body, and why not.
enum class NewBodyRoom { Room, TooManyBodies, NoIdsLeft };
NewBodyRoom roomForNewBody(const gravitas::World& world);

// A new body in front of the main view's camera, as a disc clear of the other bodies, selected in
// the main view; the body and its selection are one step that can be undone. The session must
// have a main view and its world room for the body (roomForNewBody). With `traced` the body
// starts with its trace on.
gravitas::Body& newBodyInFront(Session& session, bool traced = false);

// The body whose mass and radius a body made with the mouse in the view takes: the view's
// selected body (the one the body palette shows, the last body made there), else the newest
// body; null in an empty world, where the new body keeps the default mass and gets the radius a
// new body shows with in the view.
const gravitas::Body* newBodyModel(const gravitas::World& world, const gravitas::View& view);

// The velocity of a circular orbit for a body of the model's mass at that place, about its
// strongest attractor (the body of the largest G m / r² there), in the plane the view looks onto,
// anticlockwise as seen, plus the attractor's velocity; none when there is no such orbit.
std::optional<gravitas::Vector> circularVelocityAt(const gravitas::World& world,
                                                   const gravitas::View& view,
                                                   const gravitas::Vector& position);

// A body made with the mouse in a view: where it starts and its velocity, or with `circular` the
// velocity of a circular orbit there (the given one when there is none).
struct BodyThrow {
    int viewId = 0;
    gravitas::Vector position;
    gravitas::Vector velocity;
    bool circular = false;
};

// Makes that body, sized after newBodyModel and selected in its view, between two steps while
// running; the body and its selection are one step that can be undone. Nothing when the view has
// gone; the world must have room for the body (roomForNewBody). With `traced` the body starts
// with its trace on.
void throwNewBody(Session& session, const BodyThrow& thrown, bool traced = false);
