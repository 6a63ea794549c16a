// Compiles and links the quad program (see gl_program.h).
#include "engine/gl/gl_program.h"

#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// Builds the shader program that draws textured quads and looks up its attribute and uniform
// locations. A build drops the previous program, compiles both stages, links them and checks that
// the locations were found; compile and link failures are logged with the driver's own text. The
// vertex stage places points with a scale and an offset packed into one vec4.
const char* const kVertexSource = R"(
precision highp float;
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
}
)";

// Vertex colours are premultiplied, so a plain product with a premultiplied texture is
// premultiplied too.
const char* const kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour;
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so 1 means an empty log.
    if (length <= 1) return "";
    std::string text(static_cast<size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Cuts the text at the first null, so the terminator is not kept as part of the string.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GL: the %s shader does not compile: %s", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool QuadProgram::build() {
    // Lets a rebuild start from default fields, without leaking the previous program or keeping
    // its locations.
    destroy();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    // Skipped when the vertex stage failed, so on any failure vs is the only shader that may be
    // left to delete.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only flags an attached shader for deletion and frees it along with the program, so
    // neither needs tracking after this.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GL: the quad program does not link: %s", infoLog(program, true).c_str());
        destroy();
        return false;
    }
    position = glGetAttribLocation(program, "a_position");
    texCoord = glGetAttribLocation(program, "a_texCoord");
    colour = glGetAttribLocation(program, "a_colour");
    transform = glGetUniformLocation(program, "u_transform");
    texture = glGetUniformLocation(program, "u_texture");
    // GL gives -1 for a name that is not active in the linked program, while 0 is a valid
    // location.
    return position >= 0 && texCoord >= 0 && colour >= 0 && transform >= 0 && texture >= 0;
}

void QuadProgram::destroy() {
    if (program) glDeleteProgram(program);
    *this = QuadProgram{};
}

}  // namespace engine
