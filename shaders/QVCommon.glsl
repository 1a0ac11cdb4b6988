// Shared by the built-in shaders. Clip space, screen and textures all have their origin at the
// bottom left, so nothing here flips y, whatever the y-swap keywords say.
#ifdef QV_VERTEX
vec4 QVObjectToClip(vec3 position) {
    return qv_MatrixVP * (qv_ObjectToWorld * vec4(position, 1.0));
}
vec3 QVObjectToWorldNormal(vec3 normal) {
    return normalize(mat3(qv_ObjectToWorld) * normal);
}
#endif
