// Clips the scene beyond a distance: the three-layer full-screen triangle (the vertex z names
// its layer) writes, for each layer k, the depth of the view distance "_Depths"[k] and no
// colour, before the opaque pass, so nothing farther passes the depth test and the camera's
// clear colour shows there. A depth of 0 or less switches its layer off.
Shader "QV/FarClipByDepth"
Tags RenderType=Opaque Queue=Geometry
Property _Depths Vector 0 0 0 0
SubShader 0
  Pass
    Cull Off
    ZWrite On
    ZTest LEqual
    ColorMask 0
    GLSL
uniform vec4 _Depths;
#ifdef QV_VERTEX
void main() {
    int layer = int(qv_Position.z + 0.5);
    float d = layer == 0 ? _Depths.x : layer == 1 ? _Depths.y : _Depths.z;
    vec4 clip = qv_MatrixP * vec4(0.0, 0.0, -max(d, 0.0001), 1.0);
    float z = clip.z / clip.w;
    // Off: outside the clip volume, so nothing of the layer is drawn.
    gl_Position = d > 0.0 ? vec4(qv_Position.xy, z, 1.0) : vec4(qv_Position.xy, 2.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
#endif
    ENDGLSL
