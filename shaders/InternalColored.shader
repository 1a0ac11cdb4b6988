// Debug lines and outlines: the vertex colour times "_Color". Blending, culling and depth
// writing follow the material ("_SrcBlend", "_DstBlend", "_Cull", "_ZWrite").
Shader "Hidden/Internal-Colored"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 1 1 1 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _Cull Float 2
SubShader 100
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite [_ZWrite]
    Cull [_Cull]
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
