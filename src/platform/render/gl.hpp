#pragma once

// OpenGL 3.3 core entry points, linked directly (GL_GLEXT_PROTOTYPES, no loader).
// Private to this folder.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
