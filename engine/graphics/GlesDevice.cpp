// The device on OpenGL ES 3.0 through SDL2. Without a display SDL's offscreen driver gives a
// pbuffer of the screen's size. The context lives for the process: tearing it down would
// unload the driver, and a leak checker could then no longer name what the driver holds.
#include "graphics/GlesDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "scene/Application.h"

namespace qv {
namespace {

// Keeps the GL libraries mapped until exit (see the file comment).
void PinDriver() {
    // A library that is not installed just makes dlopen return null, which is ignored.
    // RTLD_NODELETE keeps a loaded one mapped even after SDL closes its own handle.
    for (const char* lib : {"libEGL.so.1", "libGLESv2.so.2", "libGLX.so.0", "libGL.so.1"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

GlesDevice::GlesDevice() {
    bool headless = Engine::Application::isHeadless() ||
                    (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    // Has to be set before SDL starts its video system, which reads it. The final 0 keeps a driver
    // already chosen in the environment.
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PinDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
    // SDL applies these attributes when the window and context are created, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    width_ = std::max(1, Engine::Application::screenWidth());
    height_ = std::max(1, Engine::Application::screenHeight());
    Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("QVGame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_,
                               height_, flags);
    if (!window_) throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        throw Engine::Error(FormatN("no graphics device: {0}", SDL_GetError()));
    }
    // Swaps do not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    // The drawable can differ in pixels from the window size asked for, so the reported screen
    // size is read back.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    name_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i)
        extensions_.emplace_back(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)));
    floatTargets_ = HasExtension("GL_EXT_color_buffer_float");
    // Clockwise triangles are front faces, the reverse of GL's default; the cull numbers in
    // SetState() depend on it.
    glFrontFace(GL_CW);
    // Rows are tightly packed. With GL's default of 4, an R8 texture 3 texels wide would be read
    // as 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    qv::LogInfo(FormatN("graphics: {0}, {1}x{2}", name_, width_, height_));
}

// Formats listed in refused are turned down first; float formats also need the extension found at
// start-up.
bool GlesDevice::CanRenderTo(TexelFormat f) const {
    if (std::find(refused.begin(), refused.end(), f) != refused.end()) return false;
    bool isFloat = f == TexelFormat::RGBA16F || f == TexelFormat::RG16F || f == TexelFormat::R16F ||
                   f == TexelFormat::RG11B10F;
    return !isFloat || floatTargets_;
}

bool GlesDevice::HasExtension(const std::string& name) const {
    return std::find(extensions_.begin(), extensions_.end(), name) != extensions_.end();
}

void GlesDevice::Present() {
    if (!Engine::Application::isHeadless()) SDL_GL_SwapWindow(window_);
}

namespace {

// The slot itself is on the heap and never freed, so no static destructor takes the device down at
// exit.
std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device>* d = new std::unique_ptr<Device>();
    return *d;
}

}  // namespace

long GpuCounters::LiveTotal() const {
    long n = 0;
    for (long v : live) n += v;
    return n;
}

// Made by the first caller. If the constructor throws, the slot stays empty and the next call
// tries again.
Device& Device::Get() {
    auto& d = Slot();
    if (!d) d = std::make_unique<GlesDevice>();
    return *d;
}

// Null until Get() has succeeded; asking here never creates a device.
Device* Device::IfMade() {
    return Slot().get();
}

}  // namespace qv
