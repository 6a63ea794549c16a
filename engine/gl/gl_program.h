// The one shader program of the GL renderer: textured, vertex-coloured quads with premultiplied
// colour, written strictly in GLSL ES 1.00 (precision qualifiers, no desktop-only syntax) so the same
// sources run on desktop GL ES, Android and a browser. Owns the program object only.
#pragma once
#include <GLES2/gl2.h>

namespace engine {

struct QuadProgram {
    GLuint program = 0;
    GLint position = -1;   // attribute vec2, design points (or target pixels)
    GLint texCoord = -1;   // attribute vec2
    GLint colour = -1;     // attribute vec4, normalised bytes, premultiplied
    GLint transform = -1;  // uniform vec4: xy scale, zw offset to clip space
    GLint texture = -1;    // uniform sampler2D

    // Compiles and links; false (with one log line naming the stage) on failure.
    bool build();
    // Deletes the program object (a name the context no longer knows is ignored by GL).
    void destroy();
};

}  // namespace engine
