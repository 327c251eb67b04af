/*
 * Tessellates the unit sphere once, into a display list that later draws replay.
 */
#include "SceneObjects.h"

#include "BodyPoints.h"

#include <GL/gl.h>
#include <GL/glu.h>

SceneObjects::SceneObjects()
    : quadric_(gluNewQuadric()), sphereList_(glGenLists(1)),
      pointProgram_(BodyPoints::makeProgram()) {
    glNewList(sphereList_, GL_COMPILE);
    // Radius 1, so that scaling by a radius gives that size.
    gluSphere(quadric_, 1.0, 24, 24);
    glEndList();
}

SceneObjects::~SceneObjects() {
    BodyPoints::deleteProgram(pointProgram_);
    glDeleteLists(sphereList_, 1);
    gluDeleteQuadric(quadric_);
}
