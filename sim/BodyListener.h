#pragma once

namespace gravitas {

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

// The receiver of the calling thread's bodies: each thread has its own, none by default, and then
// nothing is sent. A world stepped on a worker thread thus never calls the application.
void setBodyListener(BodyListener* listener);
BodyListener* bodyListener();

// Removes the calling thread's receiver for its lifetime: for bodies made or destroyed in a world
// that is not the application's (a copy for a worker).
class NoBodyNotices {
public:
    NoBodyNotices() : saved_(bodyListener()) { setBodyListener(nullptr); }
    ~NoBodyNotices() { setBodyListener(saved_); }
    NoBodyNotices(const NoBodyNotices&) = delete;
    NoBodyNotices& operator=(const NoBodyNotices&) = delete;

private:
    BodyListener* saved_;
};

} // namespace gravitas
