// What the level-2b shadow camera draws over the scene's map: the characters' depth and squared
// depth. One sub-shader per "RenderType" it draws.
Shader "Hidden/QV/ShadowDepthL2B"
Property _MainTex Texture white
Property _Cutoff Float 0.5
SubShader 0
Tags RenderType=Character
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
