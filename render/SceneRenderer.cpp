#include "SceneRenderer.h"

#include "GridLattice.h"
#include "OverlayRenderer.h"
#include "PositionPoint.h"
#include "SceneScale.h"
#include "SphereDetail.h"
#include "View.h"
#include "ViewVolume.h"
#include "World.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace gravitas;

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

SceneRenderer::SceneRenderer(std::shared_ptr<const SceneObjects> objects)
    : objects_(objects ? std::move(objects) : std::make_shared<const SceneObjects>()),
      points_(objects_->pointProgram()) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_RESCALE_NORMAL); // spheres scaled to their radius keep unit normals
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::drawFrame(const World& world, View& view, const Size& size) {
    resize(view, size);
    updateModelView(world, view);
    // Far from the origin in single precision, GL's inverse of the model-view matrix no longer
    // gives GL_RESCALE_NORMAL the normals' length: a scaled scene has them normalised instead.
    if (scale_ == 1.0)
        glDisable(GL_NORMALIZE);
    else
        glEnable(GL_NORMALIZE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render(world, view, Pass::Frame);
    if (OverlayRenderer::anyShown(world, view)) {
        if (!overlays_)
            overlays_ = std::make_unique<OverlayRenderer>();
        overlays_->draw(world, view, size);
    }
}

void SceneRenderer::render(const World& world, const View& view, Pass pass) {
    glDisable(GL_LIGHTING);
    if (view.gridEnabled)
        renderGrid(world, view);
    if (view.showTraces)
        renderTraces(world);
    if (view.showVectors)
        renderVectors(world, view);
    glEnable(GL_LIGHTING);
    renderBodies(world, view, pass);
}

void SceneRenderer::renderGrid(const World& world, const View& view) {
    glColor3fv(view.gridColor);
    const double scale = sceneScale(view);
    if (const auto grid = GridLattice::around(world.getMinCorner(), world.getMaxCorner(),
                                              view.gridSpacing, scale)) {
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

    glPushMatrix();
    glScaled(scale, scale, scale);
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
    glPopMatrix();
}

// The points at single precision, in one call.
void SceneRenderer::renderTraces(const World& world) {
    for (const ListNode* n = world.tracePoints->getFirst(); n; n = n->next) {
        const auto* p = static_cast<const PositionPoint*>(n->getData());
        tracePoints_.insert(tracePoints_.end(), {static_cast<float>(p->x), static_cast<float>(p->y),
                                                 static_cast<float>(p->z)});
        traceColors_.insert(traceColors_.end(), std::begin(p->color), std::end(p->color));
    }
    if (tracePoints_.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, tracePoints_.data());
    glColorPointer(3, GL_FLOAT, 0, traceColors_.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(tracePoints_.size() / 3));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    tracePoints_.clear();
    traceColors_.clear();
}

namespace {
// An arrowhead is a third of its arrow long, at most this many logical pixels, and 0.6 of that
// wide.
constexpr double kHeadShare = 1.0 / 3.0;
constexpr double kMaxHeadPixels = 14.0;

struct Arrow {
    Vector tail, tip; // eye coordinates
    const float* color;
};

Vector toEye(const std::array<double, 16>& m, const Vector& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

bool drawable(const Arrow& a) {
    const Vector d = a.tip - a.tail;
    return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && !d.isZero();
}
} // namespace

// Velocity (in the body's colour) and acceleration (white) as arrows from the body's centre:
// velocity x s and acceleration x s^2 long, s the view's vector scale. The heads are drawn in eye
// coordinates, flat towards the camera, so that they show from every side.
void SceneRenderer::renderVectors(const World& world, const View& view) {
    static constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
    std::array<double, 16> modelView{};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    const double s = view.vectorScale;
    std::vector<Arrow> arrows;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.showVectors)
            continue;
        const Vector centre = toEye(modelView, b.position);
        for (const Arrow& a :
             {Arrow{centre, toEye(modelView, b.position + s * b.velocity), b.color},
              Arrow{centre, toEye(modelView, b.position + (s * s) * b.acceleration), kWhite}})
            if (drawable(a))
                arrows.push_back(a);
    }
    if (arrows.empty())
        return;
    const double devicePerLogical =
        size_ && size_->height > 0.0 ? size_->deviceHeight / size_->height : 1.0;
    const double pixelsAtUnitDepth = pixelsPerUnitAtUnitDepth();
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_LINES);
    for (const Arrow& a : arrows) {
        glColor3fv(a.color);
        vertex(a.tail);
        vertex(a.tip);
    }
    glEnd();
    glBegin(GL_TRIANGLES);
    for (const Arrow& a : arrows) {
        const Vector d = a.tip - a.tail;
        const double length = d.magnitude();
        double head = kHeadShare * length;
        // Across the arrow, in the plane that holds it and the eye.
        const Vector across = d.cross(a.tip).normalized();
        if (across.isZero())
            continue;
        const double depth = -a.tip.z;
        if (pixelsAtUnitDepth > 0.0 && depth > 0.0)
            head = std::min(head, kMaxHeadPixels * devicePerLogical * depth / pixelsAtUnitDepth);
        const Vector base = a.tip - (head / length) * d;
        glColor3fv(a.color);
        vertex(a.tip);
        vertex(base + (0.3 * head) * across);
        vertex(base - (0.3 * head) * across);
    }
    glEnd();
    glPopMatrix();
}

// The 45-degree frustum spans the shorter side (see CameraTransform.cpp).
// 0 before the first frame, which draws every body in full.
double SceneRenderer::pixelsPerUnitAtUnitDepth() const {
    if (!size_)
        return 0.0;
    const double t = std::tan(22.5 * 3.14159265 / 180.0);
    return std::min(size_->deviceWidth, size_->deviceHeight) / 2.0 / t;
}

namespace {
// Three floats for each of 65,536 points.
constexpr std::size_t kBatchFloats = 3 * 65536;

// Draws a coarse unit sphere under the current matrix and colour.
void drawMesh(const sphere_detail::Mesh& mesh) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.points.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                   mesh.triangles.data());
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
} // namespace

// Lit spheres of the bodies' radii; the selected body is drawn unlit. A body wholly outside the
// view volume is not sent (in the pick pass that volume is the region under the cursor, so only
// the bodies whose disc may hold the click are). A body that covers few pixels gets a coarser
// sphere, the same in both passes; in a frame all of those but the selected one go to GL in one
// call, as GL's translation and scaling would place them. One under 4 pixels across is a point of
// its size in a frame (all of them in one call, see BodyPoints); the pick pass gives it the
// coarsest sphere, of at least a pixel's radius, so that a click on the pixels it lights picks it.
// The pick pass tessellates the full sphere directly: Mesa 22 crashes calling a display list
// holding a gluSphere in selection mode.
void SceneRenderer::renderBodies(const World& world, const View& view, Pass pass) {
    std::array<double, 16> projection{}, modelView{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    const ViewVolume volume(projection, modelView);
    const double pixelsAtUnitDepth = pixelsPerUnitAtUnitDepth();
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        const auto x = static_cast<float>(b.position.x);
        const auto y = static_cast<float>(b.position.y);
        const auto z = static_cast<float>(b.position.z);
        auto r = static_cast<float>(b.radius);
        const double depth =
            -(modelView[2] * x + modelView[6] * y + modelView[10] * z + modelView[14]);
        int level = sphere_detail::levelFor(std::abs(r) * pixelsAtUnitDepth / depth);
        const bool selected = b.bodyId == view.selectedBodyId;
        const double pixel = depth / pixelsAtUnitDepth;
        if (level == sphere_detail::kPointLevel && pass == Pass::Pick) {
            r = std::max(r, static_cast<float>(pixel));
            level = sphere_detail::kPointLevel - 1;
        }
        if (volume.excludes(Vector(x, y, z), r))
            continue;
        if (level == sphere_detail::kPointLevel && !selected && r > 0.0f) {
            points_.add(static_cast<float>(modelView[0] * x + modelView[4] * y + modelView[8] * z +
                                           modelView[12]),
                        static_cast<float>(modelView[1] * x + modelView[5] * y + modelView[9] * z +
                                           modelView[13]),
                        static_cast<float>(-depth), b.color,
                        std::max(1.0f, static_cast<float>(2.0 * r / pixel)));
            continue;
        }
        if (level == sphere_detail::kPointLevel)
            level = sphere_detail::kPointLevel - 1;
        // A negative radius turns the sphere inside out: it keeps its own path.
        if (pass == Pass::Frame && level > 0 && !selected && r > 0.0f) {
            addToBatch(sphere_detail::mesh(level), x, y, z, r, b.color);
            continue;
        }
        glPushName(static_cast<GLuint>(b.bodyId));
        glPushMatrix();
        if (selected)
            glDisable(GL_LIGHTING);
        glColor3fv(b.color);
        glTranslatef(x, y, z);
        glPushMatrix();
        glScalef(r, r, r);
        if (level > 0)
            drawMesh(sphere_detail::mesh(level));
        else if (pass == Pass::Pick)
            gluSphere(objects_->quadric(), 1.0, 24, 24);
        else
            glCallList(objects_->sphereList());
        glPopMatrix();
        if (selected)
            glEnable(GL_LIGHTING);
        glPopMatrix();
        glPopName();
    }
    drawBatch();
    points_.draw();
}

// Outward triangles, as GL's translation and scaling by r would place them. The normals are the
// mesh's own, as GL_RESCALE_NORMAL keeps them under that scaling: a body is lit the same at
// every radius and level of detail.
void SceneRenderer::addToBatch(const sphere_detail::Mesh& mesh, float x, float y, float z, float r,
                               const float (&color)[3]) {
    // Drawn in parts, so that the arrays stay small however many bodies there are.
    if (batchPoints_.size() >= kBatchFloats)
        drawBatch();
    const std::size_t first = batchPoints_.size();
    const std::size_t count = mesh.points.size();
    batchPoints_.resize(first + count);
    batchNormals_.resize(first + count);
    batchColors_.resize(first + count);
    const float centre[3] = {x, y, z};
    for (std::size_t i = 0; i < count; ++i) {
        batchPoints_[first + i] = centre[i % 3] + r * mesh.points[i];
        batchNormals_[first + i] = mesh.normals[i];
        batchColors_[first + i] = color[i % 3];
    }
    const auto base = static_cast<unsigned>(first / 3);
    for (const unsigned t : mesh.triangles)
        batchTriangles_.push_back(base + t);
}

void SceneRenderer::drawBatch() {
    if (!batchTriangles_.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // The far half of a small closed sphere lies behind its near half.
        glEnable(GL_CULL_FACE);
        glVertexPointer(3, GL_FLOAT, 0, batchPoints_.data());
        glNormalPointer(GL_FLOAT, 0, batchNormals_.data());
        glColorPointer(3, GL_FLOAT, 0, batchColors_.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchTriangles_.size()), GL_UNSIGNED_INT,
                       batchTriangles_.data());
        glDisable(GL_CULL_FACE);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    batchPoints_.clear();
    batchNormals_.clear();
    batchColors_.clear();
    batchTriangles_.clear();
}
