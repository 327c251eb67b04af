#include "BodyPoints.h"

#include "SphereDetail.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Fixed-function lighting of GL_COLOR_MATERIAL's ambient and diffuse colour for the normal
// (0, 0, shade) in eye space, light 0 being directional along +z as GL's default: the scene's
// ambient and light 0's ambient and diffuse terms (no emission, no specular).
// The point's size is a whole number of pixels (GL rounds an aliased point's), and its square is
// placed as GL places an aliased point: around the pixel holding its centre for an odd size, the
// nearest pixel corner for an even one, the same in every context.
constexpr const char* kVertexShader = R"(#version 120
uniform float shade;
uniform vec4 viewport;
varying float size;
varying vec2 centre;
void main() {
    gl_Position = ftransform();
    vec3 c = gl_Color.rgb;
    vec3 lit = c * (gl_LightModel.ambient.rgb + gl_LightSource[0].ambient.rgb) +
               c * gl_LightSource[0].diffuse.rgb * shade;
    gl_FrontColor = vec4(clamp(lit, 0.0, 1.0), gl_Color.a);
    size = gl_MultiTexCoord0.x;
    gl_PointSize = size;
    centre = viewport.xy + (gl_Position.xy / gl_Position.w * 0.5 + 0.5) * viewport.zw;
}
)";

// From 4 pixels on, the square's pixels within half its size of its middle: a disc. A smaller
// point is its whole square (all of a 3-pixel square lies within 1.5 of its middle), which is
// not cut where the point's centre lies on a pixel's edge and GL's rounding picks the pixel.
constexpr const char* kFragmentShader = R"(#version 120
varying float size;
varying vec2 centre;
void main() {
    vec2 middle = mod(size, 2.0) == 1.0 ? floor(centre) + 0.5 : floor(centre + 0.5);
    vec2 d = gl_FragCoord.xy - middle;
    if (size >= 4.0 && dot(d, d) > 0.25 * size * size)
        discard;
    gl_FragColor = gl_Color;
}
)";

GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    glDeleteShader(shader);
    return 0;
}

} // namespace

unsigned BodyPoints::makeProgram() {
    const GLuint vertex = compiled(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Flagged for deletion: they go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // GL errors of a context without shaders are not left for others to find.
    while (glGetError() != GL_NO_ERROR) {
    }
    return program;
}

void BodyPoints::deleteProgram(unsigned program) {
    if (program)
        glDeleteProgram(program);
}

void BodyPoints::add(float x, float y, float z, const float (&color)[3], float diameterPixels) {
    places_.insert(places_.end(), {x, y, z});
    colors_.insert(colors_.end(), std::begin(color), std::end(color));
    diameters_.push_back(std::max(1.0f, std::round(diameterPixels)));
}

void BodyPoints::draw() {
    if (places_.empty())
        return;
    const auto shade = static_cast<float>(sphere_detail::meanSphereShade());
    glPushMatrix();
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, places_.data());
    glColorPointer(3, GL_FLOAT, 0, colors_.data());
    if (program_) {
        glUseProgram(program_);
        glUniform1f(glGetUniformLocation(program_, "shade"), shade);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glUniform4f(glGetUniformLocation(program_, "viewport"), float(viewport[0]),
                    float(viewport[1]), float(viewport[2]), float(viewport[3]));
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(1, GL_FLOAT, 0, diameters_.data());
    } else {
        glNormal3f(0.0f, 0.0f, shade);
    }
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(diameters_.size()));
    if (program_) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glUseProgram(0);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    places_.clear();
    colors_.clear();
    diameters_.clear();
}
