// The scene's lit surface under the globals of the map root in force: "_MainTex" tinted by
// "_Color" and by the scene colour ("_SceneColor"), lit by the ground light
// ("_GroundLightDirection" points towards it, "_SceneModelLightColor") over "_SceneModelAmbient"
// and shaded by the two shadow levels (QVShadow.glsl). _QV_FINAL_LIGHTMAPS takes the texture
// as final lighting; _QV_LIGHTMAPS_COLOR_GRADING grades the result by the lightmap levels.
// Fog ("_FogParams", "_FogColor"): _QV_FOG adds fog that grows from nothing at the start
// distance (z * distance + w), _QV_HEIGHT_FOG fog that grows below the start height
// (x * height + y). A fading occluder's copy blends by "_SrcBlend" and "_DstBlend", stops
// writing depth ("_ZWrite") and scales its alpha by "_SceneFadeProgress". A lightmapped
// renderer (its slot's "qv_Lightmap" at "qv_LightmapST") takes the map as its light (as its
// whole colour with _QV_FINAL_LIGHTMAPS), darkened
// by the slot's shadow mask unless _QV_LD_LIGHTMAPS says the maps have none. A map group's
// colour arrays ("_MainColorArray", "_EmissionColorMulArray", "_EmissionColorAddArray" with
// their "_Num" counts) tint by the entry a vertex names in its colour's red channel.
Shader "QV/SceneLit"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _SceneColor Color 1 1 1 1
Property _GroundLightDirection Vector 0 1 0 0
Property _SceneModelLightColor Color 0.46 0.46 0.46 1
Property _SceneModelAmbient Color 0.7 0.7 0.7 0.3
Property _FogParams Vector 0 0 0 0
Property _ShadowColor Color 0.5 0.5 0.5 1
Property _SceneFadeProgress Float 1
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _FogColor Color 0.6 0.6 0.6 0.5
Property _LightmapInBlack Float 0
Property _LightmapOutBlack Float 0
Property _LightmapInWhite Float 1
Property _LightmapOutWhite Float 1
Property _LightmapGamma Float 1
Property _LightmapColorScale Color 1 1 1 1
Property _LightmapColorAdd Color 0.5 0.5 0.5 1
SubShader 200
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite [_ZWrite]
    multi_compile _ _QV_FOG
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    multi_compile _ _QV_LD_LIGHTMAPS
    multi_compile _ _QV_HEIGHT_FOG
    multi_compile _ _QV_FINAL_LIGHTMAPS
    multi_compile _ _QV_LIGHTMAPS_COLOR_GRADING
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _SceneColor;
uniform vec4 _GroundLightDirection;
uniform vec4 _SceneModelLightColor;
uniform vec4 _SceneModelAmbient;
uniform vec4 _FogParams;
uniform vec4 _FogColor;
uniform float _SceneFadeProgress;
uniform sampler2D qv_Lightmap;
uniform sampler2D qv_ShadowMask;
uniform vec4 qv_LightmapST;
uniform float qv_LightmapOn;
uniform vec4 _MainColorArray[8];
uniform float _MainColorArray_Num;
uniform vec4 _EmissionColorMulArray[8];
uniform float _EmissionColorMulArray_Num;
uniform vec4 _EmissionColorAddArray[8];
uniform float _EmissionColorAddArray_Num;
QV_VARYING float v_entry;
uniform float _LightmapInBlack;
uniform float _LightmapOutBlack;
uniform float _LightmapInWhite;
uniform float _LightmapOutWhite;
uniform float _LightmapGamma;
uniform vec4 _LightmapColorScale;
uniform vec4 _LightmapColorAdd;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    // Meshes of a map group name their colour-array entry in the vertex colour's red channel.
    v_entry = floor(qv_VertexColor.r * 255.0 + 0.5);
    if (_MainColorArray_Num > 0.0 || _EmissionColorMulArray_Num > 0.0) v_color = qv_InstanceColor;
    v_normal = QVObjectToWorldNormal(qv_Normal);
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color * _SceneColor;
    int entry = int(v_entry);
    if (_MainColorArray_Num > 0.0) albedo *= _MainColorArray[entry % max(int(_MainColorArray_Num), 1)];
#ifdef _QV_FINAL_LIGHTMAPS
    vec3 color = albedo.rgb;
#else
    float diffuse = max(dot(normalize(v_normal), normalize(_GroundLightDirection.xyz)), 0.0);
    vec3 color = albedo.rgb * (_SceneModelAmbient.rgb + _SceneModelLightColor.rgb * diffuse);
#endif
    if (qv_LightmapOn > 0.5) {
        vec2 lightmapUV = v_uv * qv_LightmapST.xy + qv_LightmapST.zw;
#ifdef _QV_FINAL_LIGHTMAPS
        color = texture(qv_Lightmap, lightmapUV).rgb * albedo.a;
#else
        color = albedo.rgb * texture(qv_Lightmap, lightmapUV).rgb;
#endif
#ifndef _QV_LD_LIGHTMAPS
        color *= mix(_ShadowColor.rgb, vec3(1.0), texture(qv_ShadowMask, lightmapUV).r);
#endif
    }
    if (_EmissionColorMulArray_Num > 0.0)
        color *= _EmissionColorMulArray[entry % max(int(_EmissionColorMulArray_Num), 1)].rgb;
    if (_EmissionColorAddArray_Num > 0.0)
        color += _EmissionColorAddArray[entry % max(int(_EmissionColorAddArray_Num), 1)].rgb - 0.5;
#ifdef _QV_LIGHTMAPS_COLOR_GRADING
    vec3 level = clamp((color - _LightmapInBlack) / max(_LightmapInWhite - _LightmapInBlack, 0.0001),
                       0.0, 1.0);
    level = pow(level, vec3(1.0 / max(_LightmapGamma, 0.0001)));
    color = mix(vec3(_LightmapOutBlack), vec3(_LightmapOutWhite), level);
    color = color * _LightmapColorScale.rgb + (_LightmapColorAdd.rgb - 0.5);
#endif
    color *= QVShadowTint(v_world);
    float fog = 0.0;
#ifdef _QV_FOG
    float d = distance(v_world, qv_WorldSpaceCameraPos);
    fog = clamp(_FogParams.z * d + _FogParams.w, 0.0, 1.0);
#endif
#ifdef _QV_HEIGHT_FOG
    float h = clamp(_FogParams.x * v_world.y + _FogParams.y, 0.0, 1.0);
    fog = 1.0 - (1.0 - fog) * (1.0 - h);
#endif
    fragColor = vec4(mix(color, _FogColor.rgb, fog), albedo.a * _SceneFadeProgress);
}
#endif
    ENDGLSL
