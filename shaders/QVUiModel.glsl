// The lit surface of model materials shown inside the UI: "_MainTex" tinted by "_Color" and
// "_UiTintColor", one directional light and an ambient term, cut to "_ClipBox" while
// "_ClipOpen".y is 1.
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec3 v_normal;
QV_VARYING vec3 v_world;
uniform sampler2D _MainTex;
uniform vec4 _GlobalLightDirection;
uniform vec4 _SceneModelLightColor;
uniform vec4 _SceneModelAmbient;
uniform vec4 _ClipBox;
uniform vec4 _ClipOpen;
uniform vec4 _UiTintColor;
#ifdef QV_VERTEX
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    v_normal = QVObjectToWorldNormal(qv_Normal);
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (_ClipOpen.y > 0.5 && (v_world.x < _ClipBox.x || v_world.y < _ClipBox.y ||
                              v_world.x > _ClipBox.z || v_world.y > _ClipBox.w))
        discard;
    vec4 albedo = texture(_MainTex, v_uv) * v_color * _UiTintColor;
    float diffuse = max(dot(normalize(v_normal), normalize(_GlobalLightDirection.xyz)), 0.0);
    vec3 light = _SceneModelAmbient.rgb + _SceneModelLightColor.rgb * diffuse;
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
#endif
