// The ground shadow under a model shown inside the UI: a soft round patch of "_Color" on the
// plane below the model, cut to the UI's "_ClipBox" while "_ClipOpen".y is 1.
Shader "Hidden/QV/StencilShadow"
Tags RenderType=Transparent Queue=Transparent
Property _Color Color 0 0 0 0.5
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
SubShader 100
  Pass
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    Cull Off
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec2 v_world;
uniform vec4 _Color;
uniform vec4 _ClipBox;
uniform vec4 _ClipOpen;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xy;
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (_ClipOpen.y > 0.5 && (v_world.x < _ClipBox.x || v_world.y < _ClipBox.y ||
                              v_world.x > _ClipBox.z || v_world.y > _ClipBox.w))
        discard;
    float d = length(v_uv - vec2(0.5)) * 2.0;
    fragColor = vec4(_Color.rgb, _Color.a * clamp(1.0 - d, 0.0, 1.0));
}
#endif
    ENDGLSL
