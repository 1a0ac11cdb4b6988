// What the level-2a shadow camera draws on a plain map: the scene's depth and squared depth. One
// sub-shader per "RenderType" it draws.
Shader "Hidden/QV/ShadowDepthL2AOrigin"
Property _MainTex Texture white
Property _Cutoff Float 0.5
SubShader 0
Tags RenderType=Opaque
  Pass "QVShadowCasterL2"
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL2();
}
#endif
    ENDGLSL
SubShader 0
Tags RenderType=TransparentCutout
  Pass "QVShadowCasterL2"
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Cutoff;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (texture(_MainTex, v_uv).a < _Cutoff) discard;
    fragColor = QVShadowCasterL2();
}
#endif
    ENDGLSL
