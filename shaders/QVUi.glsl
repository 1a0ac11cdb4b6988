// What the shaders of models shown inside the UI share on the vertex side.
//
// The simulated perspective: "_UIPerspective0" x above 0 switches it on; its y and z take a
// vertex's clip depth to its view depth behind the wrapped model (y times the depth plus z);
// "_UIPerspective1" xy moves the wrapper's place on screen to the centre of clip space and
// z is tan(fov / 2) / focusToNear, so that a point d behind the model shrinks towards that
// place by 1 / (1 + d z), and one in front of it grows. The UI camera itself is orthographic.
//
// The ground shadow: QVStencilShadowWorld flattens a world position onto the ground plane of
// the model ("_WorldToStencilShadowLocal" into the model's local space, y to 0, x and z scaled
// by "_StencilShadowXZScale", "_StencilShadowLocalToWorld" back). The model's mark pass draws
// there into the stencil only; the wrapper's "ShadowStencil" surface then fills the marked
// pixels with the shadow colour once each.
#ifndef QV_UI_GLSL
#define QV_UI_GLSL
#ifdef QV_VERTEX
uniform highp vec4 _UIPerspective0;
uniform highp vec4 _UIPerspective1;
uniform highp vec4 _StencilShadowXZScale;
uniform highp mat4 _WorldToStencilShadowLocal;
uniform highp mat4 _StencilShadowLocalToWorld;

highp vec4 QVUIPerspective(highp vec4 clip) {
    if (_UIPerspective0.x <= 0.0) return clip;
    highp float d = clip.z / clip.w * _UIPerspective0.y + _UIPerspective0.z;
    highp float s = 1.0 / max(1.0 + d * _UIPerspective1.z, 0.05);
    clip.xy = ((clip.xy / clip.w + _UIPerspective1.xy) * s - _UIPerspective1.xy) * clip.w;
    return clip;
}

highp vec4 QVStencilShadowWorld(highp vec4 world) {
    highp vec4 local = _WorldToStencilShadowLocal * world;
    local.xyz = vec3(local.x * _StencilShadowXZScale.x, 0.0, local.z * _StencilShadowXZScale.y);
    return _StencilShadowLocalToWorld * local;
}
#endif
#endif
