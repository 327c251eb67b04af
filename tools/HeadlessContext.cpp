/*
 * Brings up OpenGL without a window in fixed steps: display, config, API, context. Each handle
 * goes into the object as soon as it is usable, so an early return from open lets the destructor
 * undo just what was done. makeCurrent then binds the context to a pbuffer of the wanted size, and
 * release unbinds it but keeps both for the next makeCurrent.
 */
#include "HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {
// Call it straight after the failing call: eglGetError tells only of the thread's latest EGL call
// and resets the error as it is read.
std::string eglFailure(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names only. Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is passed over for the '_' after it and the second is accepted.
bool hasExtension(const char* extensions, const char* name) {
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + length, name))
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}
} // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::open(std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // A pointer alone does not prove support, since eglGetProcAddress may return one for a
    // function that is not supported; hence the extension string is checked too.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") || !getPlatformDisplay) {
        error = "EGL offers no surfaceless platform (Mesa's libEGL is needed)";
        return nullptr;
    }
    std::unique_ptr<HeadlessContext> c(new HeadlessContext);
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = eglFailure("opening EGL's surfaceless display");
        return nullptr;
    }
    // Kept only once initialised: until then the destructor finds null and makes no EGL call.
    c->display_ = display;

    // The depth buffer is as deep as the viewport's (Qt's depth and stencil buffer): with fewer
    // bits, grid lines close behind a body would show through it.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call also succeeds when nothing matches, with a count of 0, so both results are tested.
    if (!eglChooseConfig(display, attributes, &config, 1, &configs) || configs < 1) {
        error = "EGL has no OpenGL pbuffer config with 8-bit colour and a 24-bit depth buffer";
        return nullptr;
    }
    c->config_ = config;
    eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, &c->maxWidth_);
    eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_HEIGHT, &c->maxHeight_);

    // The default context of the OpenGL API is a compatibility profile: fixed function, display
    // lists and selection mode all work.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = eglFailure("choosing OpenGL");
        return nullptr;
    }
    // Depends on the eglBindAPI before it: EGL's default API is OpenGL ES, not OpenGL.
    c->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (c->context_ == EGL_NO_CONTEXT) {
        error = eglFailure("making an OpenGL context");
        return nullptr;
    }
    return c;
}

HeadlessContext::~HeadlessContext() {
    if (!display_)
        return;
    // Destroying a surface or context that is still current is put off until it is unbound, so
    // unbinding comes first; eglTerminate comes last because the other calls need the display
    // initialised.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_)
        eglDestroySurface(display_, surface_);
    if (context_)
        eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

std::string HeadlessContext::makeCurrent(int width, int height) {
    // Asking for 800 x 600 twice keeps the pbuffer and its contents; asking for 800 x 601 next
    // replaces it.
    if (!surface_ || width != surfaceWidth_ || height != surfaceHeight_) {
        if (surface_) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroySurface(display_, surface_);
        }
        const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config_, attributes);
        if (surface_ == EGL_NO_SURFACE) {
            // With null here the next call tries again whatever the size, and the destructor has
            // no surface to destroy.
            surface_ = nullptr;
            return eglFailure("making a pbuffer");
        }
        surfaceWidth_ = width;
        surfaceHeight_ = height;
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_))
        return eglFailure("making the OpenGL context current");
    return {};
}

void HeadlessContext::release() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
