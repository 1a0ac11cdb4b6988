// Shared by the effect shaders: the tint that fades an effect ("_UiTintColor", set through
// property blocks) and the clip plane ("_ClipPanel": the plane's normal and n.p), which keeps
// the side of the plane that its normal points away from.
uniform vec4 _UiTintColor;
uniform vec4 _ClipPanel;
#ifdef QV_FRAGMENT
bool QVClipped(vec3 world) {
    return dot(_ClipPanel.xyz, world) > _ClipPanel.w;
}
#endif
