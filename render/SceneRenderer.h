#pragma once

#include "BodyPoints.h"
#include "SceneObjects.h"

#include <memory>
#include <optional>
#include <vector>

class OverlayRenderer;
namespace sphere_detail {
struct Mesh;
}
namespace gravitas {
class View;
}
namespace gravitas {
class World;
}

// Draws one view of a world with fixed-function OpenGL into the current context's framebuffer:
// the camera, the grid and its axis marker, the traces, the vectors and the bodies, the selected
// body unlit. Needs nothing but a current context: made, used and destroyed with the same context
// current (or one sharing its objects: the sphere's display list and the points' program live
// there, see SceneObjects). The application's viewport and the headless renderer draw through it.
class SceneRenderer {
public:
    enum class Pass { Frame, Pick };

    // What a frame is drawn at: the view's trackball takes the logical size, GL the device pixels.
    struct Size {
        double width = 0.0;
        double height = 0.0;
        int deviceWidth = 0;
        int deviceHeight = 0;
        bool operator==(const Size&) const = default;
    };

    // Sets up the context's GL state; draws with the objects given, made in a context that shares
    // its objects with this one, or else with objects of its own.
    explicit SceneRenderer(std::shared_ptr<const SceneObjects> objects = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame: follows the size, applies the camera (a tracking view moves its camera with what
    // it follows), clears and draws the scene and the view's overlays.
    void drawFrame(const gravitas::World& world, gravitas::View& view, const Size& size);

    // The 45-degree frustum across the shorter side of the view's trackball size, its planes at
    // the view's scene scale, multiplied onto the current matrix; the pick pass puts its picking
    // matrix before it.
    static void applyFrustum(const gravitas::View& view);

    // The height of the picture whose lines and points are one pixel wide.
    static constexpr int kReferenceLines = 1080;
    // The width in device pixels of the lines and trace points of a frame of this size (a body
    // drawn as a point stays one pixel).
    static double lineWidth(const Size& size);

    // The scene with the camera of the last frame loaded; leaves lighting on and the matrix and
    // name stacks as they were. The pick pass names every body by its id.
    void render(const gravitas::World& world, const gravitas::View& view, Pass pass);

private:
    // Camera transform (CameraTransform.cpp).
    void resize(gravitas::View& view, const Size& size);
    static void updateModelView(const gravitas::World& world, gravitas::View& view);

    // Scene (SceneRenderer.cpp).
    static void renderGrid(const gravitas::World& world, const gravitas::View& view);
    void renderTraces(const gravitas::World& world);
    void renderVectors(const gravitas::World& world, const gravitas::View& view);
    void renderBodies(const gravitas::World& world, const gravitas::View& view, Pass pass);
    void addToBatch(const sphere_detail::Mesh& mesh, float x, float y, float z, float r,
                    const float (&color)[3]);
    void drawBatch();
    // Device pixels per world unit of a body's radius at eye depth 1.
    double pixelsPerUnitAtUnitDepth() const;

    std::shared_ptr<const SceneObjects> objects_;
    // Made with the first frame that shows an overlay: it opens a font.
    std::unique_ptr<OverlayRenderer> overlays_;
    // The size the viewport and projection of this context were set for; none before the first
    // frame. A document stores a size in the trackball before or after the first frame, so the
    // trackball's size alone does not say the projection fits it.
    std::optional<Size> size_;
    // The scene scale the projection was set for (see sceneScale).
    double scale_ = 1.0;
    // The trace points and the small bodies of a frame, each drawn in one call.
    std::vector<float> tracePoints_, traceColors_;
    std::vector<float> batchPoints_, batchNormals_;
    std::vector<float> batchColors_;
    std::vector<unsigned> batchTriangles_;
    BodyPoints points_;
};
