// Writes depth only: what lies behind it, drawn later, is hidden (the culling box of models
// inside the UI).
Shader "QV/DepthOnly"
Tags RenderType=__ Queue=Geometry
SubShader 100
  Pass
    ColorMask 0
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
    fragColor = vec4(0.0);
}
#endif
    ENDGLSL
