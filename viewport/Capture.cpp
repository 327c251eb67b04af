#include "GravitasGL.h"

#include <GL/gl.h>

// Draws a frame into the widget's framebuffer and reads it back with GL's alpha dropped (the
// clear colour and the axis marker carry alpha 0). GL reads the bottom row first.
QImage GravitasGL::captureView() {
    if (!isValid())
        grabFramebuffer(); // sets GL up for a viewport that has not been shown yet
    makeCurrent();
    if (!isValid())
        return {};
    drawFrame();
    const QSize device = size() * devicePixelRatioF();
    QImage image(device, QImage::Format_RGB888);
    // QImage rows are padded to 4 bytes, which is GL's default pack alignment.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, device.width(), device.height(), GL_RGB, GL_UNSIGNED_BYTE, image.bits());
    doneCurrent();
    return image.mirrored();
}
