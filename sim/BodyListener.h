#pragma once

class Body;

// Receiver of every body's birth and death (the application keeps its body menu with these).
// A body announces itself after its fields are final and withdraws before anything is destroyed.
class BodyListener {
public:
    virtual void worldCreateBody(Body& body) = 0;
    virtual void worldDeleteBody(Body& body) = 0;

protected:
    ~BodyListener() = default;
};

// The one process-wide receiver; none is installed by default, and then nothing is sent.
void setBodyListener(BodyListener* listener);
BodyListener* bodyListener();
