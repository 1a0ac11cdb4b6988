// A water surface: "_Color" over the mirrored scene in "_ReflectionTex" (what the surface's
// planar reflection rendered for the scene camera, sampled at the fragment's place on the
// screen), mixed by "_ReflectionStrength", with a slow ripple of "_WaveScale" texels when
// "qv_Time" runs. Shadows fall on it like on the ground.
Shader "QV/Water"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 0.1 0.3 0.4 1
Property _ReflectionTex Texture black
Property _ReflectionStrength Float 0.7
Property _WaveScale Float 1.5
Property _ShadowColor Color 0.5 0.5 0.5 1
SubShader 100
  Pass "Forward"
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
QV_VARYING vec3 v_world;
QV_VARYING vec4 v_color;
uniform sampler2D _ReflectionTex;
uniform float _ReflectionStrength;
uniform float _WaveScale;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / qv_ScreenParams.xy;
    vec2 ripple = vec2(sin(v_world.z * 3.0 + qv_Time.y * 2.0), cos(v_world.x * 3.0 + qv_Time.y));
    uv += ripple * _WaveScale / qv_ScreenParams.xy;
    vec3 mirrored = texture(_ReflectionTex, uv).rgb;
    vec3 color = mix(v_color.rgb, mirrored, _ReflectionStrength) * QVShadowTint(v_world);
    fragColor = vec4(color, v_color.a);
}
#endif
    ENDGLSL
