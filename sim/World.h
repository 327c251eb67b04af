#pragma once

#include "Body.h"
#include "LinkedList.h"
#include "NameField.h"
#include "Vector.h"

// The simulated universe: bodies, trace history, settings and identifier counters.
class World {
public:
    double elapsedTime;
    LinkedList* bodies;
    LinkedList* tracePoints;
    int traceHistoryPoints;
    double timeStep;
    double gravitationalConstant;
    double restitution;
    bool adaptiveTimeStepping;
    bool mergeOnCollision;
    int nextBodyId;
    int nextViewId;
    char name[kNameFieldSize];
    float msPerUpdate;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Destroys every body and trace point and returns every field to its initial value.
    void reset();

    Body* createBody();
    Body* findBody(int id) const;
    Body* findBodyNamed(const char* bodyName) const;
    void deleteBody(int id);
    void removeMergedBodies();

    int getNextViewId() { return nextViewId++; }

    void step();
    // One fixed step of timeStep; true when it ended in a collision.
    bool integrate();
    // One adaptive step starting with n substeps; returns the interval the accepted step covered.
    double adaptiveStep(int n);
    bool collide();
    void clearGravity();
    void computeGravity();

    double getEnergy() const;
    Vector getMomentum() const;
    Vector getCenterOfMass() const;
    Vector getMinCorner() const;
    Vector getMaxCorner() const;
    void computeAccelerations();
    void recordTraces();

private:
    void setInitialValues();
};
