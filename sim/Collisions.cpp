#include "ModelThresholds.h"
#include "World.h"

#include <cmath>

namespace gravitas {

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
        i.color[k] =
            static_cast<float>((i.color[k] * ri3 + j.color[k] * rj3) / (merged * merged * merged));
    i.radius = merged;
    i.velocity = (i.velocity * mi + j.velocity * mj) / (mi + mj);
    i.position = (i.position * mi + j.position * mj) / (mi + mj);
    i.mass = mi + mj;
    j.alive = false;
}

// Returns the relative speed along the line of centres before the exchange (0 for a massless
// pair, which exchanges nothing).
double bounce(Body& i, Body& j, double e) {
    const double mi = i.mass, mj = j.mass;
    // Massless pairs have no momentum to exchange.
    if (std::abs(mi + mj) <= kMassless)
        return 0.0;
    const Vector n = (i.position - j.position).normalized();
    const double s = n.dot(i.velocity - j.velocity);
    const double ki = ((s * mj) / (mj + mi)) * (1 + e);
    i.velocity = i.velocity - ki * n;
    const double kj = ((s * mi) / (mi + mj)) * (1 + e);
    j.velocity = j.velocity + kj * n;
    return s;
}

// The pair term of the potential energy: with the exact pass G m_a m_b / r, with the arithmetic
// and the coincident centres of getEnergy(); with the tree G m_a m_b / sqrt(r^2 + eps^2), where
// only coincident centres without softening hold nothing, as in its pass.
struct PairTerm {
    double g;
    bool softened;
    double eps2;

    double operator()(const Body& a, const Body& b) const {
        if (softened) {
            const Vector d = a.position - b.position;
            const double r2 = ((d.x * d.x + d.y * d.y) + d.z * d.z) + eps2;
            return r2 == 0.0 ? 0.0 : ((g * a.mass) * b.mass) / std::sqrt(r2);
        }
        const double distance = (a.position - b.position).magnitude();
        return distance <= kCoincident ? 0.0 : ((g * a.mass) * b.mass) / distance;
    }
};

// The sum of the pair terms of body a with every living body of all but a and b.
double pairTermsWithOthers(const PairTerm& pairTerm, const std::vector<Body*>& all, const Body& a,
                           const Body& b) {
    double sum = 0.0;
    for (const Body* k : all)
        if (k->alive && k != &a && k != &b)
            sum += pairTerm(a, *k);
    return sum;
}

// What merging i and j changes besides the potential energy: the kinetic energy and the angular
// momentum both lose the pair's motion about its centre of mass, -1/2 mu |v|^2 and
// -mu r x v with mu the reduced mass and r, v the relative position and velocity. A massless
// pair lands at rest at the origin, which the kinetic energy of each body tells.
CollisionChanges mergeChanges(const Body& i, const Body& j) {
    const double mi = i.mass, mj = j.mass;
    if (std::abs(mi + mj) <= kMassless)
        return {-0.5 * ((mi * i.velocity).dot(i.velocity) + (mj * j.velocity).dot(j.velocity)), {}};
    const double mu = (mi * mj) / (mi + mj);
    const Vector r = i.position - j.position;
    const Vector v = i.velocity - j.velocity;
    return {-0.5 * mu * v.dot(v), -mu * r.cross(v)};
}

} // namespace

bool World::contact(const Body& i, const Body& j) {
    const double d = (i.position - j.position).magnitude();
    const double r = i.radius + j.radius;
    return r >= d || sweptContact(i, j, r);
}

CollisionEvent& World::noteContact(const Body& i, const Body& j) {
    CollisionEvent& e = stepContacts_.emplace_back();
    e.outcome = mergeOnCollision ? CollisionOutcome::Merge : CollisionOutcome::Bounce;
    e.first = {i.bodyId, i.name, i.mass, i.radius};
    e.second = {j.bodyId, j.name, j.mass, j.radius};
    e.relativeSpeed = (i.velocity - j.velocity).magnitude();
    return e;
}

// A noted contact also books what it changes by design, from the terms it changes: a bounce
// only the kinetic energy along the line of centres, 1/2 mu s^2 (1 - e^2) lost; a merge the
// kinetic energy and angular momentum of the pair's relative motion, and the potential energy of
// the pair's own term and of both bodies against the others, which the merged body replaces
// with its own. The positions and velocities come out as without the booking.
void World::resolveContact(Body& i, Body& j) {
    CollisionEvent* const event =
        collisionLog_ && recordingContacts_ ? &noteContact(i, j) : nullptr;
    if (!mergeOnCollision) {
        const double mi = i.mass, mj = j.mass;
        const double s = bounce(i, j, restitution);
        if (event) {
            const double mu = s == 0.0 ? 0.0 : (mi * mj) / (mi + mj);
            event->energyChange = -0.5 * mu * (1.0 - restitution * restitution) * (s * s);
        }
        return;
    }
    if (!event) {
        merge(i, j);
        return;
    }
    const PairTerm pairTerm{gravitationalConstant, gravityMethod == GravityMethod::Tree,
                            softening * softening};
    const CollisionChanges changes = mergeChanges(i, j);
    const double termsBefore = pairTerm(i, j) +
                               pairTermsWithOthers(pairTerm, collisionBodies_, i, j) +
                               pairTermsWithOthers(pairTerm, collisionBodies_, j, i);
    merge(i, j);
    const double termsAfter = pairTermsWithOthers(pairTerm, collisionBodies_, i, j);
    // The potential energy is minus the sum of the terms.
    event->energyChange = changes.energy + (termsBefore - termsAfter);
    event->angularMomentumChange = changes.angularMomentum;
}

// The pairs are visited as by a nested loop over the living bodies in list order, but only the
// candidates are tested. Bounces change velocities only; a merge moves and grows the earlier
// body, so the rest of its pairs are tested against every later body.
bool World::collide() {
    collisionBodies_.clear();
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        if (bodyAt(n)->alive)
            collisionBodies_.push_back(bodyAt(n));
    const std::vector<Body*>& all = collisionBodies_;
    const int count = static_cast<int>(all.size());
    // The tree's large worlds share the broad phase out too; the pairs are the same.
    const std::vector<std::pair<int, int>>& pairs = contactCandidates_.find(
        all, gravityMethod == GravityMethod::Tree && count >= kSharedLoopsFrom ? poolFor(count)
                                                                               : nullptr);

    bool collided = false;
    for (std::size_t c = 0; c < pairs.size(); ++c) {
        const auto [i, j] = pairs[c];
        Body& a = *all[i];
        Body& b = *all[j];
        if (!a.alive || !b.alive || !contact(a, b))
            continue;
        collided = true;
        resolveContact(a, b);
        if (mergeOnCollision) {
            for (int k = j + 1; k < count; ++k)
                if (all[k]->alive && contact(a, *all[k]))
                    resolveContact(a, *all[k]);
            while (c + 1 < pairs.size() && pairs[c + 1].first == i)
                ++c;
        }
    }
    removeMergedBodies();
    return collided;
}

} // namespace gravitas
