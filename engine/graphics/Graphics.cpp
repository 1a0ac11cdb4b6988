/*
 * Gives scripts static access to the graphics device, with the overrides and the pending
 * screenshot path kept in one shared state. Queries that need the device go through Dev(), which
 * makes it and hands it the overrides, while counters and screen size only look at a device that
 * already exists. Blits and command buffers run at once in a temporary context bound to a target
 * or the screen. InstallFrame hooks RenderFrame into the world's render step, where cameras render
 * first, a wanted screenshot is read next and the device presents last.
 */
#include "graphics/Graphics.h"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "base/Log.h"
#include "graphics/Camera.h"
#include "graphics/CommandContext.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "scene/Application.h"
#include "scene/World.h"

namespace Engine {
namespace {

struct State {
    bool installed = false;
    // Path of the screenshot wanted from the next RenderFrame; empty means none.
    std::string screenshot;
    std::string nameOverride;
    std::vector<qv::TexelFormat> refused;
    int deviceType = 11, antiAliasing = 1;
};

State& S() {
    // Allocated once and never deleted, so it stays valid while other statics are being destroyed.
    static auto* s = new State();
    return *s;
}

// The overrides are copied in on each call, so those set before the device existed take effect as
// soon as something makes it.
qv::Device& Dev() {
    auto& d = qv::Device::Get();
    d.nameOverride = S().nameOverride;
    d.refused = S().refused;
    return d;
}

qv::CommandContext Immediate(RenderTexture* dest) {
    qv::CommandContext c;
    auto& d = Dev();
    // A null dest stands for the screen, and the view gets the same size as the context so that
    // both cover the whole target.
    c.cameraTarget = dest;
    c.width = dest ? dest->width() : d.ScreenWidth();
    c.height = dest ? dest->height() : d.ScreenHeight();
    c.view.width = c.width;
    c.view.height = c.height;
    return c;
}

}  // namespace

int Graphics::drawCalls() {
    // IfMade keeps a mere counter read from creating a device.
    auto* d = qv::Device::IfMade();
    return d ? int(d->counters.draws) : 0;
}

int Graphics::cameraRenders() {
    auto* d = qv::Device::IfMade();
    return d ? int(d->counters.cameraRenders) : 0;
}

int Graphics::liveObjects() {
    auto* d = qv::Device::IfMade();
    return d ? int(d->counters.LiveTotal()) : 0;
}

std::string Graphics::deviceName() {
    return Dev().Name();
}

int Graphics::deviceType() {
    return S().deviceType;
}

void Graphics::OverrideDeviceType(int type) {
    S().deviceType = type;
}

int Graphics::antiAliasing() {
    return S().antiAliasing;
}

void Graphics::antiAliasing(int value) {
    // Rounds up to the next step and caps at 8: 0 gives 1, 3 gives 4, 5 gives 8 and 100 gives 8.
    S().antiAliasing = value <= 1 ? 1 : value <= 2 ? 2 : value <= 4 ? 4 : 8;
}

int Graphics::maxSamples() {
    return Dev().MaxSamples();
}

int Graphics::maxTextureSize() {
    return Dev().MaxTextureSize();
}

int Graphics::screenWidth() {
    auto* d = qv::Device::IfMade();
    return d ? d->ScreenWidth() : Application::screenWidth();
}

int Graphics::screenHeight() {
    auto* d = qv::Device::IfMade();
    return d ? d->ScreenHeight() : Application::screenHeight();
}

void Graphics::OverrideDeviceName(const std::string& name) {
    S().nameOverride = name;
    // A device that exists is updated at once; otherwise the stored name waits for Dev().
    if (auto* d = qv::Device::IfMade()) d->nameOverride = name;
}

void Graphics::OverrideFormatSupport(RenderTextureFormat format, bool supported) {
    auto& r = S().refused;
    // Erasing first keeps at most one entry per format, so refusing a format twice and then
    // supporting it once leaves it supported.
    std::erase(r, TexelFormatOf(format));
    if (!supported) r.push_back(TexelFormatOf(format));
    if (auto* d = qv::Device::IfMade()) d->refused = r;
}

bool Graphics::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // Depth is accepted without asking the device, so this answer ignores the override list and
    // makes no context.
    return format == RenderTextureFormat::Depth || Dev().CanRenderTo(TexelFormatOf(format));
}

void Graphics::Blit(Texture* source, RenderTexture* dest) {
    Blit(source, dest, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    // Null and dead differ here: a null source or material is passed on, while a destroyed one
    // cancels the blit.
    if ((source && !source->IsAlive()) || (material && !material->IsAlive())) return;
    if (dest && !dest->IsAlive()) return;
    qv::CommandContext c = Immediate(dest);
    c.BindCamera();
    qv::BlitBound(c.view, source, material, pass);
}

void Graphics::ExecuteCommandBuffer(CommandBuffer* buffer) {
    if (!buffer) return;
    qv::CommandContext c = Immediate(RenderTexture::active());
    c.BindCamera();
    buffer->Execute(c);
}

std::vector<uint8_t> Graphics::ReadPixels(RenderTexture* target, int x, int y, int w, int h) {
    auto& d = Dev();
    if (target && !target->IsAlive()) return {};
    uint32_t fb = target ? target->ReadTarget() : 0;
    // Framebuffer 0 is the screen, so a target that has none must stop here or the screen's pixels
    // would be returned as its own.
    if (target && !fb) return {};
    return d.ReadPixels(fb, x, y, w, h);
}

namespace {
bool s_invertCulling = false;
}  // namespace

bool Graphics::invertCulling() {
    return s_invertCulling;
}

void Graphics::invertCulling(bool value) {
    s_invertCulling = value;
}

Color Graphics::ReadPixel(RenderTexture* target, int x, int y) {
    int w = target ? target->width() : screenWidth(),
        h = target ? target->height() : screenHeight();
    // The last valid pixel of a 4 by 3 target is (3, 2); x = 4 or y = 3 gives clear black.
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    auto px = ReadPixels(target, x, y, 1, 1);
    // ReadPixels returns an empty vector for a target it cannot read, so the size is checked
    // before indexing.
    if (px.size() < 4) return {0, 0, 0, 0};
    return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

void Graphics::CaptureScreenshot(const std::string& path) {
    S().screenshot = path;
    InstallFrame();
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto& d = Dev();
    int w = d.ScreenWidth(), h = d.ScreenHeight();
    // The rows arrive bottom first, so the writer starts at the last row and steps back with a
    // negative stride. At 4 by 3 a row is 16 bytes, and it reads from offsets 32, 16 and 0.
    auto px = d.ReadPixels(0, 0, 0, w, h);
    // PNG rows run top first.
    int ok =
        stbi_write_png(path.c_str(), w, h, 4, px.data() + size_t(w) * 4 * size_t(h - 1), -w * 4);
    if (!ok) qv::LogError("screenshot: cannot write " + path);
    return ok != 0;
}

void Graphics::InstallFrame() {
    // Callers may repeat this freely; the flag keeps a second pair of hooks from rendering each
    // frame twice.
    if (S().installed) return;
    S().installed = true;
    auto& world = World::Get();
    world.AddHook(World::Hook::Render, [] { RenderFrame(); });
    world.AddHook(World::Hook::EndOfFrame, [] { RenderTexture::EndFrame(); });
}

void Graphics::RenderFrame() {
    auto& s = S();
    // A game that draws nothing never pays for a context: cameras that would only clear wait
    // until a renderer, a buffer, a listener, a blit or a screenshot needs the device.
    if (qv::Device::IfMade() || !Renderer::enabledRenderers().empty() || !s.screenshot.empty() ||
        Camera::AnyHasWork())
        Camera::RenderAll();
    if (!s.screenshot.empty()) {
        std::string path = std::move(s.screenshot);
        // Emptied explicitly, since a moved-from string has no guaranteed content and a leftover
        // path would capture again next frame.
        s.screenshot.clear();
        SaveScreenshot(path);
    }
    if (auto* d = qv::Device::IfMade()) d->Present();
}

}  // namespace Engine
