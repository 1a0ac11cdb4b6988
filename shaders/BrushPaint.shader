// One brush stamp over the whole target: a disc of radius "_Size" target pixels around "_UV"
// (0..1 of the target), its edge softened over the outer (100 - "_Bound") percent, in
// "_Color" and blended by "_SrcBlend" / "_DstBlend". In replace mode (one, zero) the stamp
// fills the whole target with the colour: that is how the painter clears.
Shader "Hidden/QV/BrushPaint"
Property _Color Color 0 0 0 0
Property _UV Vector 0 0 0 0
Property _Size Float 0
Property _Bound Float 100
Property _SrcBlend Float 5
Property _DstBlend Float 10
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    Blend [_SrcBlend] [_DstBlend]
    GLSL
uniform vec4 _Color;
uniform vec4 _UV;
uniform float _Size;
uniform float _Bound;
uniform float _SrcBlend;
uniform float _DstBlend;
#ifdef QV_VERTEX
void main() {
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (_SrcBlend == 1.0 && _DstBlend == 0.0) {
        fragColor = _Color;
        return;
    }
    float d = distance(gl_FragCoord.xy, _UV.xy * qv_ScreenParams.xy);
    float soft = max(_Size * (1.0 - clamp(_Bound, 0.0, 100.0) / 100.0), 1.0);
    float cover = clamp((_Size - d) / soft, 0.0, 1.0);
    fragColor = vec4(_Color.rgb, _Color.a * cover);
}
#endif
    ENDGLSL
