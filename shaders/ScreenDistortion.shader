// Heat haze: redraws the screen behind the mesh from the grab pass ("_GrabTexture", bound
// globally by the frame that grabbed the screen), displaced by the red and green of
// "_NoiseTex" (scrolled by "_NoiseTex_ST" and "_Speed") times "_Strength" in screen units.
// The mesh's alpha, vertex colour and tint fade the displaced picture in.
Shader "QV/Effects/ScreenDistortion"
Tags RenderType=Transparent Queue=Transparent
Property _NoiseTex Texture white
Property _NoiseTex_ST Vector 1 1 0 0
Property _Strength Float 0
Property _Speed Vector 0 0 0 0
Property _Color Color 1 1 1 1
Property _UiTintColor Color 1 1 1 1
Property _ClipPanel Vector 0 0 0 0
SubShader 100
  Pass "Forward"
    Blend 5 10
    ZWrite Off
    Cull Off
    GLSL
#include "QVCommon.glsl"
#include "QVEffects.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_screen;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_world;
uniform sampler2D _GrabTexture;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseTex_ST;
uniform vec4 _Speed;
uniform float _Strength;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_uv = qv_UV * _NoiseTex_ST.xy + _NoiseTex_ST.zw + _Speed.xy * qv_Time.y;
    v_color = qv_VertexColor * qv_InstanceColor * _UiTintColor;
    gl_Position = qv_MatrixVP * world;
    v_screen = gl_Position;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (QVClipped(v_world)) discard;
    vec2 screen = v_screen.xy / v_screen.w * 0.5 + 0.5;
    vec2 shift = (texture(_NoiseTex, v_uv).rg * 2.0 - 1.0) * _Strength;
    fragColor = vec4(texture(_GrabTexture, screen + shift).rgb, v_color.a);
}
#endif
    ENDGLSL
