// One colour: "_Color" times the vertex colour. Instanced renderers keep their own "_Color".
Shader "QV/Unlit/Color"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
SubShader 100
  Pass "Forward"
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec4 v_color;
#ifdef QV_VERTEX
void main() {
    v_color = qv_InstanceColor * qv_VertexColor;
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
