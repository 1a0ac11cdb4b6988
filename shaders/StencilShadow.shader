// The ground shadow of a model shown inside the UI: the wrapper's "ShadowStencil" surface fills
// the pixels that the model's mark pass flagged in the stencil (see QVUi.glsl) with "_Color",
// once each, and puts the stencil back to the reference "_Stencil" (the UI clip's value, or 0)
// as it goes, also where the model stands in front of it. "_ZOffset" moves the surface towards
// the camera in clip depth; it follows the model's simulated perspective and is cut to the UI's
// "_ClipBox" while "_ClipOpen".y is 1.
Shader "Hidden/QV/StencilShadow"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 0 0 0 0.5
Property _ZOffset Float 0
Property _Stencil Float 0
Property _StencilReadMask Float 255
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
SubShader 100
  Pass
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    ZTest LEqual
    Cull Off
    Stencil Ref [_Stencil] ReadMask [_StencilReadMask] Comp Less Pass Replace ZFail Replace
    GLSL
#include "QVCommon.glsl"
#include "QVUi.glsl"
QV_VARYING vec2 v_world;
uniform vec4 _Color;
uniform float _ZOffset;
uniform vec4 _ClipBox;
uniform vec4 _ClipOpen;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xy;
    gl_Position = QVUIPerspective(qv_MatrixVP * world);
    // A hair farther than the ground it lies on, so that feet touching it stay in front.
    gl_Position.z += (0.0002 - _ZOffset) * gl_Position.w;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (_ClipOpen.y > 0.5 && (v_world.x < _ClipBox.x || v_world.y < _ClipBox.y ||
                              v_world.x > _ClipBox.z || v_world.y > _ClipBox.w))
        discard;
    fragColor = _Color;
}
#endif
    ENDGLSL
