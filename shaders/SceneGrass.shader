// Grass that sways and bends away from the hero. Blades rise with their uv's v (0 at the root,
// 1 at the tip); the tip sways by the group's "_AmplitudeParamArray" entry 0 (x, z the sway,
// w its speed) and is pushed away from "_PlayerPosition" within "_GrassAnimMaxDistance", by
// "_InteractionGlobalParams".x percent of the reach, falling off by its .y. Lit by the ground
// light and shaded by both shadow levels; it casts its own bent shape through caster passes.
Shader "QV/SceneGrass"
Tags RenderType=TransparentCutout Queue=AlphaTest
Property _Color Color 0.35 0.7 0.25 1
Property _MainTex Texture white
Property _Cutoff Float 0.5
Property _GroundLightDirection Vector 0 1 0 0
Property _SceneModelLightColor Color 0.46 0.46 0.46 1
Property _SceneModelAmbient Color 0.7 0.7 0.7 0.3
Property _ShadowColor Color 0.5 0.5 0.5 1
Property _GrassAnimMaxDistance Float 1
Property _InteractionGlobalParams Vector 10 10 0 0
SubShader 100
  Pass "Forward"
    Cull Off
    multi_compile _ ____QV_SHADOW_OFF
    multi_compile _ _QV_SHADOW_SCENE
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVGrass.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_world;
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform vec4 _GroundLightDirection;
uniform vec4 _SceneModelLightColor;
uniform vec4 _SceneModelAmbient;
#ifdef QV_VERTEX
void main() {
    vec3 world = QVGrassWorld(qv_Position, qv_UV.y);
    v_world = world;
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    gl_Position = qv_MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color;
    if (albedo.a < _Cutoff) discard;
    float diffuse = max(normalize(_GroundLightDirection.xyz).y, 0.0);
    vec3 light = _SceneModelAmbient.rgb + _SceneModelLightColor.rgb * diffuse;
    // Darker at the root, as under the blades around it.
    vec3 color = albedo.rgb * light * mix(0.6, 1.0, v_uv.y) * QVShadowTint(v_world);
    fragColor = vec4(color, 1.0);
}
#endif
    ENDGLSL
  Pass "QVShadowCasterL1"
    Tags LightMode=ShadowCaster
    Cull Off
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVGrass.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = qv_MatrixVP * vec4(QVGrassWorld(qv_Position, qv_UV.y), 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL1();
}
#endif
    ENDGLSL
  Pass "QVShadowCasterL2"
    Tags LightMode=ShadowCaster
    Cull Off
    GLSL
#include "QVCommon.glsl"
#include "QVShadow.glsl"
#include "QVGrass.glsl"
#ifdef QV_VERTEX
void main() {
    gl_Position = qv_MatrixVP * vec4(QVGrassWorld(qv_Position, qv_UV.y), 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = QVShadowCasterL2();
}
#endif
    ENDGLSL
