#include "World.h"

#include <cmath>

namespace {

// Whether two spheres met while moving from lastPosition to position. Pairs with no relative
// motion are left to the overlap test.
bool sweptContact(const Body& i, const Body& j, double r) {
    const Vector a = i.position - i.lastPosition;
    const Vector b = j.position - j.lastPosition;
    const Vector c = i.lastPosition - j.lastPosition;
    const Vector d = a - b;
    const double dd = d.dot(d);
    if (dd <= 1e-24)
        return false;
    const double bc = c.dot(d);
    const double cc = c.dot(c);
    if (cc - bc * bc / dd > r * r)
        return false;
    const double t = (-bc - std::sqrt(bc * bc - (cc - r * r) * dd)) / dd;
    return t >= 0.0 && t <= 1.0;
}

void merge(Body& i, Body& j) {
    const double mi = i.mass, mj = j.mass;
    const double ri = i.radius, rj = j.radius;
    const double ri3 = ri * ri * ri;
    const double rj3 = rj * rj * rj;
    const double merged = std::pow(ri3 + rj3, 0.3333333333333333);
    for (int k = 0; k < 3; ++k)
        i.color[k] = static_cast<float>((i.color[k] * ri3 + j.color[k] * rj3) /
                                        (merged * merged * merged));
    i.radius = merged;
    i.velocity = (i.velocity * mi + j.velocity * mj) / (mi + mj);
    i.position = (i.position * mi + j.position * mj) / (mi + mj);
    i.mass = mi + mj;
    j.alive = false;
}

void bounce(Body& i, Body& j, double e) {
    const double mi = i.mass, mj = j.mass;
    // Massless pairs have no momentum to exchange.
    if (std::abs(mi + mj) <= 1e-12)
        return;
    const Vector n = (i.position - j.position).normalized();
    const double s = n.dot(i.velocity - j.velocity);
    const double ki = ((s * mj) / (mj + mi)) * (1 + e);
    i.velocity = i.velocity - ki * n;
    const double kj = ((s * mi) / (mi + mj)) * (1 + e);
    j.velocity = j.velocity + kj * n;
}

} // namespace

bool World::collide() {
    bool collided = false;
    for (ListNode* ni = bodies->getFirst(); ni; ni = ni->next) {
        Body& i = *bodyAt(ni);
        if (!i.alive)
            continue;
        for (ListNode* nj = ni->next; nj; nj = nj->next) {
            Body& j = *bodyAt(nj);
            if (&j == &i || !j.alive)
                continue;
            const double d = (i.position - j.position).magnitude();
            const double r = i.radius + j.radius;
            if (!(r >= d) && !sweptContact(i, j, r))
                continue;
            collided = true;
            if (mergeOnCollision)
                merge(i, j);
            else
                bounce(i, j, restitution);
        }
    }
    removeMergedBodies();
    return collided;
}
