/*
 * Feeds the world's body list to the framing code and stores the outcome in a view. frameBodies
 * hands every body's sphere to frameSpheres, which moves the camera at once, and frameOpenedView
 * gives the trackball its size first, because the frustum's shape comes from it. followBody leaves
 * cameraPosition alone: it sets the tracking fields and a distance computed from the bodies around
 * the followed one.
 */
#include "BodyFraming.h"

#include "CameraMoves.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gravitas {

bool frameBodies(View& view, const World& world) {
    std::vector<Sphere> spheres;
    spheres.reserve(static_cast<std::size_t>(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        spheres.push_back({bodyAt(n)->position, bodyAt(n)->radius});
    return frameSpheres(view, spheres);
}

bool frameOpenedView(View& view, const World& world, double width, double height) {
    if (width > 0.0 && height > 0.0)
        view.trackball->setSize(width, height);
    return frameBodies(view, world);
}

namespace {
constexpr std::size_t kFollowNeighbours = 2;
constexpr double kLoneBodyReachInRadii = 10.0;
} // namespace

bool followBody(View& view, const World& world, int bodyId) {
    const Body* body = world.findBody(bodyId);
    if (!body)
        return false;
    // How far each other body reaches from this one, its far side included.
    std::vector<double> reaches;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (const Body& other = *bodyAt(n); &other != body) {
            const double reach =
                (other.position - body->position).magnitude() + std::abs(other.radius);
            // A NaN among the reaches would break the ordering that nth_element relies on.
            if (std::isfinite(reach))
                reaches.push_back(reach);
        }
    double reach = kLoneBodyReachInRadii * std::abs(body->radius);
    if (!reaches.empty()) {
        // Index of the second nearest, or of the only neighbour: three others give min(2, 3) - 1 =
        // 1, one gives 0.
        const std::size_t k = std::min(kFollowNeighbours, reaches.size()) - 1;
        std::nth_element(reaches.begin(), reaches.begin() + static_cast<std::ptrdiff_t>(k),
                         reaches.end());
        reach = std::max(reaches[k], std::abs(body->radius));
    }
    view.trackBody = true;
    view.trackBodyId = bodyId;
    view.trackCenterOfMass = false;
    view.keepAllFramed = false;
    view.trackball->rotation.set(1.0, 0.0, 0.0, 0.0);
    // With a reach of 0, as for a lone body of radius 0, autoDistance keeps its earlier value.
    if (std::isfinite(reach) && reach > 0.0)
        view.autoDistance = followDistance(view, reach);
    return true;
}

} // namespace gravitas
