// The character surface: "_MainTex" times "_Color", dyed, lit and with every material effect
// of QVModel.glsl. Blending, depth writes and culling follow "_SrcBlend", "_DstBlend",
// "_ZWrite" and "_Cull"; "_Mode" above 1 marks a material authored as transparent. The skin
// light of a display set-up ("_SkinLightDir", "_SkinLightColor") wraps softly round the form.
Shader "QV/ModelBase"
Tags RenderType=Character Queue=Geometry
Property _Color Color 1 1 1 1
Property _UiTintColor Color 1 1 1 1
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
Property _MainTex Texture white
Property _MainTex_ST Vector 1 1 0 0
Property _Mode Float 0
Property _SrcBlend Float 1
Property _DstBlend Float 0
Property _ZWrite Float 1
Property _Cull Float 2
Property _GlobalLightDirection Vector 0.3 0.8 -0.5 0
Property _SceneModelLightColor Color 0.46 0.46 0.46 1
Property _SceneModelAmbient Color 0.7 0.7 0.7 1
Property qv_AmbientSky Color 0 0 0 1
Property qv_AmbientEquator Color 0 0 0 1
Property qv_AmbientGround Color 0 0 0 1
Property _MainLightDir Vector 0 1 0 0
Property _MainLightColor Color 0 0 0 1
Property _DyeMaskTex Texture black
Property _CMR1 Vector 1 0 0 0
Property _CMG1 Vector 0 1 0 0
Property _CMB1 Vector 0 0 1 0
Property _CMR2 Vector 1 0 0 0
Property _CMG2 Vector 0 1 0 0
Property _CMB2 Vector 0 0 1 0
Property _CMR3 Vector 1 0 0 0
Property _CMG3 Vector 0 1 0 0
Property _CMB3 Vector 0 0 1 0
Property _BriefVariants Float 0
Property _BVGray Float -1
Property _BVStone Float -1
Property _BVDissolve Float -1
Property _BVDirDissolve Float -1
Property _GlobalStoneTex Texture white
Property _DissolveTex Texture white
Property _DissolveFactor Float 0
Property _DissolveColor Color 1 0.45 0.1 1
Property _DirDissolveClipPlane Vector 0 1 0 -100000
Property _DirDissolveColorType Vector 1 0.6 0.2 1
Property _DirDissolveParams Vector 0.1 0.2 1 1
Property _DirDissolveTexture Texture white
Property _DirDissolveTextureST Vector 1 1 0 0
Property _RimColor Color 1 1 1 1
Property _RimInnerColor Color 0 0 0 1
Property _RimMainColor Color 1 1 1 1
Property _RimParam Vector 2 1 0 0
Property _HighLightColor Color 1 1 1 1
Property _HighLightParams Vector 1.2 1 0 0
Property _FlowTex Texture white
Property _FlowSpeed Vector 0.2 0 0 0
Property _FlowColor Color 0.5 0.5 0.5 1
Property _SkinLightDir Vector 0 1 0 0
Property _SkinLightColor Color 0 0 0 1
SubShader 300
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    ZWrite [_ZWrite]
    Cull [_Cull]
    multi_compile _ BRIEF_VARIANTS
    multi_compile _ IS_UI
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    multi_compile _ RIM
    multi_compile _ HIGH_LIGHT_ON
    multi_compile _ FLOW_ON
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#define QV_MODEL_SHADOW(world) QVShadowFactor(world)
#include "QVModel.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
uniform vec4 _SkinLightDir;
uniform vec4 _SkinLightColor;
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
    vec3 n = normalize(v_normal);
    float wrap = max((dot(n, _SkinLightDir.xyz) + 0.5) / 1.5, 0.0);
    fragColor = qvModelShade(v_uv, n, v_world, v_color, _SkinLightColor.rgb * wrap);
}
#endif
    ENDGLSL
