/*
 * Gathers a sphere for each body in the world's list and hands them to frameSpheres, whether on
 * request or for a newly opened view.
 */
#include "BodyFraming.h"

#include "View.h"
#include "ViewFraming.h"
#include "World.h"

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
    // Must come before the framing, which is for this size.
    if (width > 0.0 && height > 0.0)
        view.trackball->setSize(width, height);
    return frameBodies(view, world);
}

} // namespace gravitas
