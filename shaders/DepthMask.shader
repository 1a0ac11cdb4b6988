// Rectangles already in clip space, just inside the near plane: they fill the depth buffer
// and write no colour, so the scene is not drawn where the UI covers it.
Shader "QV/DepthMask"
Tags RenderType=Opaque Queue=Geometry
SubShader 0
  Pass
    Cull Off
    ZWrite On
    ZTest Always
    ColorMask 0
    GLSL
#ifdef QV_VERTEX
void main() {
    gl_Position = vec4(qv_Position, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
#endif
    ENDGLSL
