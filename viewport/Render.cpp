#include "GravitasGL.h"

#include "GridLattice.h"
#include "PositionPoint.h"
#include "View.h"
#include "ViewportHost.h"
#include "World.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
void vertex(const Vector& p) {
    glVertex3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

void vertex(double x, double y, double z) {
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Two crossed flat diamonds per axis, 20 long and 1 wide, blending from the axis colour at the
// positive tip to white; every vertex carries alpha 0.
struct MarkerQuad {
    float color[3];
    float tip[3], second[3], third[3], fourth[3];
};
constexpr MarkerQuad kAxisMarker[] = {
    {{1, 0, 0}, {10, 0, 0}, {0, 0.5f, 0}, {-10, 0, 0}, {0, -0.5f, 0}},
    {{1, 0, 0}, {10, 0, 0}, {0, 0, 0.5f}, {-10, 0, 0}, {0, 0, -0.5f}},
    {{0, 1, 0}, {0, 10, 0}, {0.5f, 0, 0}, {0, -10, 0}, {-0.5f, 0, 0}},
    {{0, 1, 0}, {0, 10, 0}, {0, 0, 0.5f}, {0, -10, 0}, {0, 0, -0.5f}},
    {{0, 0, 1}, {0, 0, 10}, {0, 0.5f, 0}, {0, 0, -10}, {0, -0.5f, 0}},
    {{0, 0, 1}, {0, 0, 10}, {0.5f, 0, 0}, {0, 0, -10}, {-0.5f, 0, 0}},
};
} // namespace

// Draws the scene with the camera loaded; leaves lighting on and the matrix and name stacks as
// they were. The pick pass names every body by its id.
void GravitasGL::render(Pass pass) {
    glDisable(GL_LIGHTING);
    if (v_->gridEnabled)
        renderGrid();
    if (v_->showTraces)
        renderTraces();
    if (v_->showVectors)
        renderVectors();
    glEnable(GL_LIGHTING);
    renderBodies(pass);
}

void GravitasGL::renderGrid() const {
    const World& world = host_.world();
    glColor3fv(v_->gridColor);
    if (const auto grid =
            GridLattice::around(world.getMinCorner(), world.getMaxCorner(), v_->gridSpacing)) {
        const Vector& lo = grid->lower;
        const Vector& hi = grid->upper;
        glBegin(GL_LINES);
        for (int k = 0; k < grid->count[2]; ++k) {
            const double z = grid->coordinate(2, k);
            for (int i = 0; i < grid->count[0]; ++i) {
                const double x = grid->coordinate(0, i);
                vertex(x, lo.y, z);
                vertex(x, hi.y, z);
            }
        }
        for (int j = 0; j < grid->count[1]; ++j) {
            const double y = grid->coordinate(1, j);
            for (int i = 0; i < grid->count[0]; ++i) {
                const double x = grid->coordinate(0, i);
                vertex(x, y, lo.z);
                vertex(x, y, hi.z);
            }
        }
        for (int j = 0; j < grid->count[1]; ++j) {
            const double y = grid->coordinate(1, j);
            for (int k = 0; k < grid->count[2]; ++k) {
                const double z = grid->coordinate(2, k);
                vertex(lo.x, y, z);
                vertex(hi.x, y, z);
            }
        }
        glEnd();
    }

    glBegin(GL_QUADS);
    for (const MarkerQuad& q : kAxisMarker) {
        glColor4f(q.color[0], q.color[1], q.color[2], 0.0f);
        glVertex3fv(q.tip);
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
        glVertex3fv(q.second);
        glVertex3fv(q.third);
        glVertex3fv(q.fourth);
    }
    glEnd();
}

void GravitasGL::renderTraces() const {
    glBegin(GL_POINTS);
    for (const ListNode* n = host_.world().tracePoints->getFirst(); n; n = n->next) {
        const auto* p = static_cast<const PositionPoint*>(n->getData());
        glColor3fv(p->color);
        vertex(p->x, p->y, p->z);
    }
    glEnd();
}

// Velocity and acceleration at their true length, fading to black at the tip.
void GravitasGL::renderVectors() const {
    glBegin(GL_LINES);
    for (const ListNode* n = host_.world().bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.showVectors)
            continue;
        glColor3fv(b.color);
        vertex(b.position);
        glColor3f(0.0f, 0.0f, 0.0f);
        vertex(b.position + b.velocity);
        glColor3f(1.0f, 1.0f, 1.0f);
        vertex(b.position);
        glColor3f(0.0f, 0.0f, 0.0f);
        vertex(b.position + b.acceleration);
    }
    glEnd();
}

// Lit spheres of the bodies' radii; the selected body is drawn unlit. The pick pass tessellates
// each sphere directly: Mesa 22 crashes calling a display list holding a gluSphere in selection
// mode.
void GravitasGL::renderBodies(Pass pass) const {
    for (const ListNode* n = host_.world().bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        const bool selected = b.bodyId == v_->selectedBodyId;
        glPushName(static_cast<GLuint>(b.bodyId));
        glPushMatrix();
        if (selected)
            glDisable(GL_LIGHTING);
        glColor3fv(b.color);
        glTranslatef(static_cast<float>(b.position.x), static_cast<float>(b.position.y),
                     static_cast<float>(b.position.z));
        glPushMatrix();
        const auto r = static_cast<float>(b.radius);
        glScalef(r, r, r);
        if (pass == Pass::Pick)
            gluSphere(pObj_, 1.0, 24, 24);
        else
            glCallList(sphereList_);
        glPopMatrix();
        if (selected)
            glEnable(GL_LIGHTING);
        glPopMatrix();
        glPopName();
    }
}
