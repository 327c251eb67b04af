#pragma once

#include "GravitasGL.h"
#include "ModalPause.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A session of the test's own, panning in the XY plane.
class TestSession : public Session {
public:
    TestSession() : Session(::timersPaused) { views().setPanType(PanXY); }
};

// A top-level viewport on a world of the test's own, default camera at (0, 0, 400).
class ViewportTest : public ::testing::Test {
protected:
    TestSession session;
    std::unique_ptr<GravitasGL> gl;

    void SetUp() override { open(400, 400); }

    void open(int width, int height) {
        gl = std::make_unique<GravitasGL>(session, session.addView());
        gl->resize(width, height);
        gl->show();
        QApplication::processEvents();
    }

    gravitas::View& view() { return *gl->view(); }

    gravitas::Body* addBody(gravitas::Vector position, double radius,
                            std::array<float, 3> color = {1, 0, 0}) {
        gravitas::Body* b = session.world().createBody();
        b->position = position;
        b->radius = radius;
        b->color[0] = color[0];
        b->color[1] = color[1];
        b->color[2] = color[2];
        return b;
    }

    // One frame through Qt's own paint path.
    void frame() { gl->grabFramebuffer(); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, gl->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(gl.get(), &event);
    }

    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
        // Qt's held buttons describe the state after the event, hence none on release.
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }

    void drag(QPointF from, QPointF to, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }

    // At the middle of the viewport unless told where.
    void wheel(int angle, std::optional<QPointF> where = std::nullopt) {
        const QPointF at = where.value_or(QPointF(gl->width() / 2.0, gl->height() / 2.0));
        QWheelEvent event(at, gl->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gl.get(), &event);
    }

    // Where the default camera shows a world point, in logical pixels of the viewport.
    QPointF screenPoint(const gravitas::Vector& p) const {
        // Half of a 45 degree field of view, which spans the shorter side. In 300 x 500, a is 0.6
        // and halfY is 0.414 / 0.6 = 0.69, so (40, 150, 0) at depth 400 lands near (186, 114). p.z
        // must stay below 400.
        const double t = std::tan(22.5 * 3.14159265 / 180.0);
        const double w = gl->width(), h = gl->height();
        const double a = static_cast<float>(w) / static_cast<float>(h);
        const double halfX = a >= 1.0 ? a * t : t;
        const double halfY = a >= 1.0 ? t : t / a;
        const double depth = 400.0 - p.z;
        return {w / 2 * (1 + p.x / depth / halfX), h / 2 * (1 - p.y / depth / halfY)};
    }

    // The pixel of a captured image under a point in logical pixels (the suite also runs scaled).
    QRgb pixelAt(const QImage& image, QPointF logical) const {
        return image.pixel((logical * gl->devicePixelRatioF()).toPoint());
    }

    QSize deviceSize(int width, int height) const {
        return QSize(width, height) * gl->devicePixelRatioF();
    }

    std::array<double, 16> glMatrix(GLenum which) {
        // Another viewport's context may be current. This one stays current for GL calls that
        // follow.
        gl->makeCurrent();
        std::array<double, 16> m{};
        glGetDoublev(which, m.data());
        return m;
    }
};
