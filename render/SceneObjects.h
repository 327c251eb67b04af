#pragma once

#include <memory>

struct GLUquadric;

// The GL objects a SceneRenderer draws with that do not change: the unit sphere's display list
// and the bodies' points program. Contexts that share their objects (Qt's views, all in one share
// group) share one of these, so that each view's context holds only its own state. Made, used
// and destroyed with a context of the share group current.
class SceneObjects {
public:
    SceneObjects();
    ~SceneObjects();
    SceneObjects(const SceneObjects&) = delete;
    SceneObjects& operator=(const SceneObjects&) = delete;

    GLUquadric* quadric() const { return quadric_; }
    unsigned sphereList() const { return sphereList_; }
    // 0 when the context cannot run it (see BodyPoints).
    unsigned pointProgram() const { return pointProgram_; }

private:
    GLUquadric* quadric_ = nullptr;
    unsigned sphereList_ = 0;
    unsigned pointProgram_ = 0;
};
