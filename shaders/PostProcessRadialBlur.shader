// Blurs the frame along the lines from its centre: "_Range" is how far the taps reach, "_Shape"
// how quickly the blur grows towards the edges, "_Alpha" how much of it is mixed in.
Shader "Hidden/QV/PostProcess/RadialBlur"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture black
Property _Range Float 0.1
Property _Shape Float 1
Property _Alpha Float 0
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
uniform float _Range;
uniform float _Shape;
uniform float _Alpha;
#ifdef QV_FRAGMENT
void main() {
    vec2 toCentre = vec2(0.5) - v_uv;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 10; ++i)
        sum += texture(_MainTex, v_uv + toCentre * _Range * float(i) / 9.0).rgb;
    vec3 original = texture(_MainTex, v_uv).rgb;
    float mask = clamp(pow(length(toCentre) * 1.4142, max(_Shape, 0.01)), 0.0, 1.0);
    fragColor = vec4(mix(original, sum / 10.0, clamp(_Alpha, 0.0, 1.0) * mask), 1.0);
}
#endif
    ENDGLSL
