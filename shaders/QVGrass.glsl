// The bent world position of a grass vertex: see SceneGrass.shader.
uniform vec4 _PlayerPosition;
uniform float _GrassAnimMaxDistance;
uniform vec4 _InteractionGlobalParams;
uniform vec4 _AmplitudeParamArray[4];
uniform float _AmplitudeParamArray_Num;

#ifdef QV_VERTEX
vec3 QVGrassWorld(vec3 position, float height) {
    vec3 world = (qv_ObjectToWorld * vec4(position, 1.0)).xyz;
    float tip = clamp(height, 0.0, 1.0);
    if (_AmplitudeParamArray_Num > 0.0) {
        vec4 a = _AmplitudeParamArray[0];
        float phase = qv_Time.y * a.w + world.x * 0.7 + world.z * 0.3;
        world.xz += a.xz * sin(phase) * tip;
    }
    vec2 away = world.xz - _PlayerPosition.xz;
    float d = length(away);
    float reach = max(_GrassAnimMaxDistance, 0.0001);
    if (d < reach && d > 0.0001) {
        float push = pow(1.0 - d / reach, max(_InteractionGlobalParams.y * 0.1, 0.1));
        float amount = push * reach * _InteractionGlobalParams.x * 0.01 * tip;
        world.xz += away / d * amount;
        world.y -= amount * 0.5;
    }
    return world;
}
#endif
