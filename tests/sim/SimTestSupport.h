#pragma once

#include "BodyListener.h"
#include "World.h"

#include <string>
#include <vector>

// Appends a body with the given state to the world.
inline gravitas::Body* addBody(gravitas::World& world, const gravitas::Vector& position,
                               const gravitas::Vector& velocity, double mass = 1.0,
                               double radius = 1.0) {
    gravitas::Body* b = world.createBody();
    b->position = position;
    b->velocity = velocity;
    b->mass = mass;
    b->radius = radius;
    return b;
}

// Installed for its lifetime; records every notice with what the body held at that moment.
class RecordingListener : public gravitas::BodyListener {
public:
    struct Notice {
        const gravitas::Body* body;
        int bodyId;
        std::string name;
    };

    RecordingListener() { gravitas::setBodyListener(this); }
    ~RecordingListener() { gravitas::setBodyListener(nullptr); }
    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;

    void worldCreateBody(gravitas::Body& body) override {
        created.push_back({&body, body.bodyId, body.name});
    }
    void worldDeleteBody(gravitas::Body& body) override {
        deleted.push_back({&body, body.bodyId, body.name});
    }

    std::vector<Notice> created;
    std::vector<Notice> deleted;
};
