// The scene's lit surface: "_MainTex" tinted by "_Color", lit by one directional light
// ("_GlobalLightDirection" points towards the light, "_SceneModelLightColor"), an ambient term
// ("_SceneModelAmbient"), shaded by the two shadow levels (QVShadow.glsl) and, with _QV_FOG,
// linear fog ("_FogParams" x start, y end; "_FogColor"). The low level of detail drops the
// light and the shadows.
Shader "QV/Lit"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _GlobalLightDirection Vector 0.3 0.8 -0.5 0
Property _SceneModelLightColor Color 1 1 1 1
Property _SceneModelAmbient Color 0.3 0.3 0.3 1
Property _FogParams Vector 20 100 0 0
Property _ShadowColor Color 0.5 0.5 0.5 1
Property _FogColor Color 0.5 0.6 0.7 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
Property _UiTintColor Color 1 1 1 1
SubShader 300
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    multi_compile _ _QV_FOG
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    multi_compile _ IS_UI
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _GlobalLightDirection;
uniform vec4 _SceneModelLightColor;
uniform vec4 _SceneModelAmbient;
uniform vec4 _FogParams;
uniform vec4 _FogColor;
uniform vec4 _ClipBox;
uniform vec4 _ClipOpen;
uniform vec4 _UiTintColor;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    v_normal = QVObjectToWorldNormal(qv_Normal);
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color;
    float diffuse = max(dot(normalize(v_normal), normalize(_GlobalLightDirection.xyz)), 0.0);
    vec3 light = _SceneModelAmbient.rgb + _SceneModelLightColor.rgb * diffuse;
    vec3 color = albedo.rgb * light * QVShadowTint(v_world);
#ifdef _QV_FOG
    float d = distance(v_world, qv_WorldSpaceCameraPos);
    float f = clamp((d - _FogParams.x) / max(_FogParams.y - _FogParams.x, 0.0001), 0.0, 1.0);
    color = mix(color, _FogColor.rgb, f);
#endif
#ifdef IS_UI
    if (_ClipOpen.y > 0.5 && (v_world.x < _ClipBox.x || v_world.y < _ClipBox.y ||
                              v_world.x > _ClipBox.z || v_world.y > _ClipBox.w))
        discard;
    color *= _UiTintColor.rgb;
    albedo.a *= _UiTintColor.a;
#endif
    fragColor = vec4(color, albedo.a);
}
#endif
    ENDGLSL
SubShader 100
  Pass "Forward"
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
