/*
 * Reads the OpenGL version from a throwaway context and compares it with the minimum. Probing and
 * judging are separate: the probe returns a version or nothing, and the check treats nothing as
 * too old and tells the user.
 */
#include "GLCheck.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cstdio>

std::optional<GLVersion> probeOpenGLVersion() {
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, since makeCurrent needs the two to be
    // compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    // GL_VERSION begins "major.minor", for instance "4.5 (Compatibility Profile) Mesa 22.3.6".
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_VERSION));
    GLVersion version;
    // Both numbers must be read; the text after them is ignored.
    const bool parsed = text && std::sscanf(text, "%d.%d", &version.major, &version.minor) == 2;
    context.doneCurrent();
    if (!parsed)
        return std::nullopt;
    return version;
}

bool checkOpenGLVersion(Dialogs& dialogs, std::optional<GLVersion> version) {
    // The minor number counts only for major version 1: 1.2 fails, 1.3 and 2.0 pass.
    if (version && (version->major > 1 || (version->major == 1 && version->minor >= 3)))
        return true;
    dialogs.alert(QCoreApplication::translate("GLCheck", "Unsupported OpenGL Version Detected"),
                  QCoreApplication::translate(
                      "GLCheck", "Sorry, you must be using OpenGL 1.3 or newer to run Gravitas."),
                  {QCoreApplication::translate("GLCheck", "OK")});
    return false;
}
