// A transparent effect surface. With the grab pass on (level of detail 500) it bends its
// texture by a ripple of "_DistortStrength"; without it (300) it draws the texture plainly.
Shader "QV/EffectDistortionScreen"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 1 1 1 0.5
Property _MainTex Texture white
Property _DistortStrength Float 0.02
SubShader 500
  Pass
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
uniform sampler2D _MainTex;
uniform float _DistortStrength;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec2 ripple = vec2(sin(v_uv.y * 40.0), cos(v_uv.x * 40.0)) * _DistortStrength;
    fragColor = texture(_MainTex, v_uv + ripple) * v_color;
}
#endif
    ENDGLSL
SubShader 300
  Pass
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
uniform sampler2D _MainTex;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
    ENDGLSL
