/*
 * Writes two GLSL fragment shaders as text through the package. Write results are not checked
 * here, but a failure stays visible in the package's ok().
 */
#include "Shaders.h"

namespace assetgen {

void writeShaders(Package& p) {
    // Colours are capped at alpha, as premultiplied blending needs, and the added light is scaled
    // by alpha so clear pixels stay clear. An opaque 0.5 becomes 0.8 + 0.12 = 0.92.
    p.saveText("shader/Bright.shader",
               "#ifdef GL_ES\n"
               "precision mediump float;\n"
               "#endif\n"
               "varying vec4 v_fragmentColor;\n"
               "varying vec2 v_texCoord;\n"
               "uniform sampler2D CC_Texture0;\n"
               "void main()\n"
               "{\n"
               "    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;\n"
               "    gl_FragColor = vec4(min(c.rgb * 1.6 + vec3(0.12) * c.a, vec3(c.a)), c.a);\n"
               "}\n");
    // The weights add up to 1, so white stays white and the grey never exceeds alpha when the
    // colours don't.
    p.saveText("shader/Gray.shader",
               "#ifdef GL_ES\n"
               "precision mediump float;\n"
               "#endif\n"
               "varying vec4 v_fragmentColor;\n"
               "varying vec2 v_texCoord;\n"
               "uniform sampler2D CC_Texture0;\n"
               "void main()\n"
               "{\n"
               "    vec4 c = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;\n"
               "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
               "    gl_FragColor = vec4(vec3(grey), c.a);\n"
               "}\n");
}

}  // namespace assetgen
