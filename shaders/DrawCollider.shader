// The navigation geometry: a faint see-through "_Color", both faces, depth-tested but not
// written, so the scene shows through it.
Shader "Hidden/QV/DrawCollider"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 0 1 0 0.35
SubShader 100
  Pass "Forward"
    Blend 5 10
    ZWrite Off
    Cull Off
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec4 v_color;
#ifdef QV_VERTEX
void main() {
    v_color = qv_InstanceColor;
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
#endif
    ENDGLSL
