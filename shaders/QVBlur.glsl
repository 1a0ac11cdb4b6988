// The full-screen vertex stage and a four-texel box filter of "_MainTex", for the blur passes.
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
vec3 Box4(sampler2D tex, vec2 uv) {
    vec2 t = 1.0 / vec2(textureSize(tex, 0));
    vec3 s = texture(tex, uv + t * vec2(-1.0, -1.0)).rgb + texture(tex, uv + t * vec2(1.0, -1.0)).rgb +
             texture(tex, uv + t * vec2(-1.0, 1.0)).rgb + texture(tex, uv + t * vec2(1.0, 1.0)).rgb;
    return s * 0.25;
}
#endif
