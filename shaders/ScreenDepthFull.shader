// What the depth camera draws opaque objects with when the motion blur needs full precision:
// the depth packed into the four 8-bit channels.
Shader "Hidden/QV/ScreenDepthFull"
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
    vec4 enc = fract(gl_FragCoord.z * vec4(1.0, 255.0, 65025.0, 16581375.0));
    enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
    fragColor = gl_FragCoord.z >= 1.0 ? vec4(1.0, 0.0, 0.0, 1.0) : enc;
}
#endif
    ENDGLSL
