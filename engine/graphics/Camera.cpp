/*
 * Holds a camera's lens, viewport, target, replacement shader and command buffers, and turns them
 * into matrices and pixel rectangles. Float setters ignore non-finite input and clamp where the
 * matrix code needs it. Viewport feeds the pixel sizes, the aspect, the built projection and
 * WorldToScreenPoint, so a new target or rectangle shows in them on the next call. Enabling and
 * disabling maintain one shared list of cameras, which RenderAll sorts by depth and hands one by
 * one to RenderNow.
 */
#include "graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Holds raw pointers, so a camera must leave the list before it dies; the destructor sees to that.
// The vector is never freed, so a camera destroyed during static teardown can still reach it.
std::vector<Camera*>& Enabled() {
    static auto* v = new std::vector<Camera*>();
    return *v;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    std::erase(Enabled(), this);
}

void Camera::Awake() {
    Graphics::InstallFrame();
}

void Camera::OnEnable() {
    // The search keeps a repeated enable from listing the camera twice, which would render it
    // twice a frame.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

float Camera::fieldOfView() const {
    return fov_;
}

void Camera::fieldOfView(float value) {
    // Below 180 degrees the half angle stays under 90, where the tangent in projectionMatrix is
    // finite and positive; the lower bound keeps that tangent from being zero.
    if (Finite(value)) fov_ = std::clamp(value, 0.01f, 179.f);
}

float Camera::nearClipPlane() const {
    return near_;
}

void Camera::nearClipPlane(float value) {
    if (Finite(value)) near_ = std::max(value, 1e-5f);
}

float Camera::farClipPlane() const {
    return far_;
}

void Camera::farClipPlane(float value) {
    // Not checked against the near plane, so the two can be set in either order; projectionMatrix
    // puts far beyond near.
    if (Finite(value)) far_ = value;
}

bool Camera::allowMSAA() const {
    return allowMsaa_;
}

void Camera::allowMSAA(bool value) {
    allowMsaa_ = value;
}

bool Camera::orthographic() const {
    return ortho_;
}

void Camera::orthographic(bool value) {
    ortho_ = value;
}

float Camera::orthographicSize() const {
    return orthoSize_;
}

void Camera::orthographicSize(float value) {
    // projectionMatrix divides by the size, hence no zero.
    if (Finite(value) && value != 0) orthoSize_ = value;
}

float Camera::aspect() const {
    return Mathf::SafeDivide(float(pixelWidth()), float(pixelHeight()), 1);
}

CameraClearFlags Camera::clearFlags() const {
    return clear_;
}

void Camera::clearFlags(CameraClearFlags value) {
    clear_ = value;
}

Color Camera::backgroundColor() const {
    return background_;
}

void Camera::backgroundColor(const Color& value) {
    background_ = value;
}

int Camera::cullingMask() const {
    return mask_;
}

void Camera::cullingMask(int value) {
    mask_ = value;
}

float Camera::depth() const {
    return depth_;
}

void Camera::depth(float value) {
    // A NaN depth would break the strict ordering that std::sort needs in SortByDepth.
    if (Finite(value)) depth_ = value;
}

bool Camera::sortByOrderFirst() const {
    return orderFirst_;
}

void Camera::sortByOrderFirst(bool value) {
    orderFirst_ = value;
}

RenderTexture* Camera::targetTexture() const {
    return target_.Get();
}

void Camera::targetTexture(RenderTexture* value) {
    target_ = value;
}

Vector4 Camera::rect() const {
    return rect_;
}

void Camera::rect(const Vector4& v) {
    if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z) || !Finite(v.w)) return;
    float x = std::clamp(v.x, 0.f, 1.f), y = std::clamp(v.y, 0.f, 1.f);
    // Width and height are cut to what is left of the target: x 0.75 with width 0.5 is stored as
    // width 0.25.
    rect_ = {x, y, std::clamp(v.z, 0.f, 1 - x), std::clamp(v.w, 0.f, 1 - y)};
}

void Camera::Viewport(int& x, int& y, int& w, int& h) const {
    int tw, th;
    if (target_) {
        tw = target_->width();
        th = target_->height();
    } else if (auto* d = qv::Device::IfMade()) {
        tw = d->ScreenWidth();
        th = d->ScreenHeight();
    } else {
        tw = std::max(1, Graphics::screenWidth());
        th = std::max(1, Graphics::screenHeight());
    }
    x = int(std::lround(rect_.x * float(tw)));
    y = int(std::lround(rect_.y * float(th)));
    // At least one pixel even for an empty rectangle, since callers divide by the size. On a
    // target 800 wide, x 0.25 and width 0.5 give 200 and 400.
    w = std::max(1, int(std::lround(rect_.z * float(tw))));
    h = std::max(1, int(std::lround(rect_.w * float(th))));
}

int Camera::pixelWidth() const {
    int x, y, w, h;
    Viewport(x, y, w, h);
    return w;
}

int Camera::pixelHeight() const {
    int x, y, w, h;
    Viewport(x, y, w, h);
    return h;
}

void Camera::worldToCameraMatrix(const Matrix4x4& value) {
    viewOverride_ = value;
    hasView_ = true;
}

void Camera::projectionMatrix(const Matrix4x4& value) {
    projectionOverride_ = value;
    hasProjection_ = true;
}

void Camera::ResetWorldToCameraMatrix() {
    hasView_ = false;
}

void Camera::ResetProjectionMatrix() {
    hasProjection_ = false;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (hasView_) return viewOverride_;
    // The transform's forward axis is +z but the view looks down -z, so z is negated after the
    // inverse: a point 5 units ahead gets view z -5. The scale is given as 1, so a scaled node
    // does not stretch the view.
    Matrix4x4 flip;
    flip.Set(2, 2, -1);
    Transform* t = transform();
    Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1});
    return flip * world.Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (hasProjection_) return projectionOverride_;
    Matrix4x4 p;
    // Far is raised to at least near + 0.001, because both branches divide by the difference: near
    // 0.3 and far 0.1 give f 0.301.
    float n = near_, f = std::max(far_, near_ + 1e-3f), a = aspect();
    if (ortho_) {
        // The size is half the visible height: with size 5 and aspect 2, y from -5 to 5 and x from
        // -10 to 10 fill the range -1 to 1.
        p.Set(0, 0, 1 / (orthoSize_ * a));
        p.Set(1, 1, 1 / orthoSize_);
        p.Set(2, 2, -2 / (f - n));
        p.Set(2, 3, -(f + n) / (f - n));
        return p;
    }
    // Dividing by 360 converts to radians and halves the angle at once: 60 degrees gives tan 30 =
    // 0.577 and c = 1.732. The entries below make w equal to -z, and after the division by w near
    // lands at depth -1 and far at 1.
    float c = 1 / std::tan(fov_ * 3.14159265f / 360);
    p.Set(0, 0, c / a);
    p.Set(1, 1, c);
    p.Set(2, 2, (f + n) / (n - f));
    p.Set(2, 3, 2 * f * n / (n - f));
    p.Set(3, 2, -1);
    p.Set(3, 3, 0);
    return p;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
    float cx = vp.Get(0, 0) * p.x + vp.Get(0, 1) * p.y + vp.Get(0, 2) * p.z + vp.Get(0, 3);
    float cy = vp.Get(1, 0) * p.x + vp.Get(1, 1) * p.y + vp.Get(1, 2) * p.z + vp.Get(1, 3);
    float cw = vp.Get(3, 0) * p.x + vp.Get(3, 1) * p.y + vp.Get(3, 2) * p.z + vp.Get(3, 3);
    int x, y, w, h;
    Viewport(x, y, w, h);
    float nx = Mathf::SafeDivide(cx, cw), ny = Mathf::SafeDivide(cy, cw);
    // An orthographic w is 1 and says nothing of distance, so it is taken from view space,
    // negative for points behind the camera.
    float dist = -worldToCameraMatrix().MultiplyPoint(p).z;
    return {float(x) + (nx + 1) * 0.5f * float(w), float(y) + (ny + 1) * 0.5f * float(h), dist};
}

void Camera::SetReplacementShader(Shader* shader, const std::string& replacementTag) {
    replacement_ = shader;
    replacementTag_ = replacementTag;
    // Kept apart from the reference, so that RenderNow can tell a camera without a replacement
    // from one whose reference yields null; the latter draws no renderers.
    hasReplacement_ = shader != nullptr;
}

void Camera::ResetReplacementShader() {
    replacement_ = nullptr;
    replacementTag_.clear();
    hasReplacement_ = false;
}

void Camera::AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
    // Null is ignored; a buffer added twice is kept, and executed, twice.
    if (buffer) buffers_[int(evt)].emplace_back(buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
    auto it = buffers_.find(int(evt));
    // Takes out every entry of this buffer at the event, not just one.
    if (it != buffers_.end()) std::erase(it->second, Ref<CommandBuffer>(buffer));
}

void Camera::RemoveCommandBuffers(CameraEvent evt) {
    buffers_.erase(int(evt));
}

void Camera::RemoveAllCommandBuffers() {
    buffers_.clear();
}

std::vector<Ref<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent evt) const {
    auto it = buffers_.find(int(evt));
    return it == buffers_.end() ? std::vector<Ref<CommandBuffer>>() : it->second;
}

int Camera::commandBufferCount() const {
    size_t n = 0;
    for (auto& [evt, list] : buffers_) n += list.size();
    return int(n);
}

// In order of depth, cameras of equal depth in the order they were enabled.
static void SortByDepth(std::vector<Camera*>& list, const std::vector<Camera*>& enabled) {
    list.assign(enabled.begin(), enabled.end());
    auto rank = [&enabled](Camera* c) {
        return std::find(enabled.begin(), enabled.end(), c) - enabled.begin();
    };
    // std::sort is not stable, so equal depths are settled by place in the enabled list.
    // Re-enabling a camera moves it behind its equals.
    std::sort(list.begin(), list.end(), [&](Camera* a, Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return rank(a) < rank(b);
    });
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Camera*> list;
    SortByDepth(list, Enabled());
    return {list.begin(), list.end()};
}

void Camera::RenderAll() {
    // Kept between frames, so that a steady frame allocates nothing here.
    static auto* order = new std::vector<Camera*>();
    static auto* keep = new std::vector<Ref<Camera>>();
    SortByDepth(*order, Enabled());
    // Handlers may enable, disable or destroy cameras during the loop, so it walks its own
    // references and not Enabled(). One enabled meanwhile waits for the next call; one disabled
    // meanwhile is turned away by RenderNow(true).
    keep->assign(order->begin(), order->end());
    for (auto& c : *keep)
        if (c) c->RenderNow(true);
    // Drops the references so that they do not hold cameras until the next frame; the capacity
    // stays.
    keep->clear();
}

void Camera::Render() {
    RenderNow(false);
}

}  // namespace Engine
