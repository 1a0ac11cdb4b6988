// Blurs the opaque image by the camera's own turning: without depth, every pixel is taken to lie
// far away, seen through the previous frame's view-projection and sampled along the way between.
Shader "Hidden/QV/PostProcess/MotionBlur2"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture black
Property _BlurScale Float 1
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
#include "QVBlur.glsl"
uniform mat4 _CurInvFrameProjView;
uniform mat4 _PreFrameProjView1;
uniform float _BlurScale;
#ifdef QV_FRAGMENT
void main() {
    float depth = 0.995;
    vec4 world = _CurInvFrameProjView * vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec4 previous = _PreFrameProjView1 * vec4(world.xyz / world.w, 1.0);
    vec2 previousUv = previous.xy / previous.w * 0.5 + 0.5;
    vec2 velocity = clamp((v_uv - previousUv) * _BlurScale, vec2(-0.1), vec2(0.1));
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
        sum += texture(_MainTex, v_uv - velocity * float(i) / 7.0).rgb;
    fragColor = vec4(sum / 8.0, 1.0);
}
#endif
    ENDGLSL
