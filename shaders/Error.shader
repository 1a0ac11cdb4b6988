// What a shader that does not compile draws with: plain magenta.
Shader "Hidden/QV/Error"
Tags RenderType=Opaque Queue=Geometry
SubShader 0
  Pass
    GLSL
#include "QVCommon.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
    ENDGLSL
