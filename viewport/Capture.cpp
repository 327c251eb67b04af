#include "GravitasGL.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace {
// Reads the frame just drawn, with GL's alpha dropped (the clear colour and the axis marker
// carry alpha 0). GL reads the bottom row first.
QImage readFrame(QSize pixels) {
    QImage image(pixels, QImage::Format_RGB888);
    // QImage rows are padded to 4 bytes, which is GL's default pack alignment.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGB, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}
} // namespace

// Draws a frame into the widget's framebuffer and reads it back.
QImage GravitasGL::captureView() {
    if (!isValid())
        grabFramebuffer(); // sets GL up for a viewport that has not been shown yet
    makeCurrent();
    if (!isValid())
        return {};
    drawFrame();
    const QImage image = readFrame(framePixels());
    doneCurrent();
    return image;
}

// The widget's framebuffer keeps the last frame until the next is drawn; making the context
// current binds it.
QImage GravitasGL::currentPicture() {
    if (!isValid() || !pictureIsCurrent())
        return captureView();
    makeCurrent();
    const QImage image = readFrame(framePixels());
    doneCurrent();
    return image;
}

// The widget's own picture is left alone: the frame goes into a framebuffer of its own, and the
// next frame on screen sets the viewport back to the widget's size.
QImage GravitasGL::captureView(QSize pixels) {
    if (pixels.isEmpty())
        return {};
    if (!isValid())
        grabFramebuffer();
    makeCurrent();
    if (!isValid())
        return {};
    QImage image;
    QOpenGLFramebufferObject framebuffer(pixels, QOpenGLFramebufferObject::Depth);
    if (framebuffer.isValid() && framebuffer.bind()) {
        const std::optional<FrameState> shown = drawn_;
        offscreen_ = pixels;
        drawFrame();
        image = readFrame(pixels);
        offscreen_.reset();
        drawn_ = shown;
        framebuffer.release();
    }
    doneCurrent();
    return image;
}
