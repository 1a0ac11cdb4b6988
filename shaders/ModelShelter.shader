// The hero's silhouette where something stands in front of it: drawn after the opaque pass
// only where the depth buffer already holds something nearer, in "_ShelterColor" blended over.
Shader "Hidden/QV/ModelShelter"
Tags RenderType=Transparent Queue=Transparent
Property _ShelterColor Color 0.3 0.65 1 0.7
SubShader 0
  Pass
    ZWrite Off
    ZTest Greater
    Blend SrcAlpha OneMinusSrcAlpha
    GLSL
#include "QVCommon.glsl"
uniform vec4 _ShelterColor;
#ifdef QV_VERTEX
void main() {
    gl_Position = QVObjectToClip(qv_Position);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = _ShelterColor;
}
#endif
    ENDGLSL
