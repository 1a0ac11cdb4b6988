// Clears depth where the quad covers, colour untouched: models drawn after it inside the UI do
// not meet the depth of those before.
Shader "QV/DepthClearUIModelHost"
Tags RenderType=__ Queue=Transparent
SubShader 100
  Pass
    ColorMask 0
    ZTest Always
    Cull Off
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
    gl_FragDepth = 1.0;
    fragColor = vec4(0.0);
}
#endif
    ENDGLSL
