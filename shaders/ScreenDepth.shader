// What the depth camera draws opaque objects with: their depth in every channel, 8 bits.
Shader "Hidden/QV/ScreenDepth"
SubShader 0
Tags RenderType=Opaque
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
    fragColor = vec4(gl_FragCoord.z);
}
#endif
    ENDGLSL
