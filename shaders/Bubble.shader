// A placeholder slot of a split model renderer inside the UI: it draws nothing, so that each
// render queue of the renderer draws from its own copy.
Shader "Hidden/QV/Bubble"
Tags RenderType=__ Queue=Transparent
SubShader 100
  Pass
    ZWrite Off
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
