#include "ui/Loader.h"

#include "ui/Context.h"
#include "ui/Image.h"
#include "ui/Package.h"

namespace UI {
namespace {

std::function<Loader*()>& Factory() {
    static std::function<Loader*()> f;
    return f;
}

}  // namespace

Loader::Loader() = default;
Loader::~Loader() = default;

std::string Loader::url() const {
    return url_;
}

void Loader::url(const std::string& value) {
    // Setting the same url does not retry a failed load; set an empty url first to force one.
    if (value == url_) return;
    ClearContent();
    url_ = value;
    LoadContent();
}

bool Loader::asyncLoading() const {
    return async_;
}
void Loader::asyncLoading(bool value) {
    async_ = value;
}
const Engine::TypeInfo* Loader::assetType() const {
    return type_;
}
void Loader::assetType(const Engine::TypeInfo* value) {
    type_ = value;
}
UiTexture* Loader::texture() const {
    return content_.Get();
}
Engine::Color Loader::color() const {
    return color_;
}
void Loader::color(const Engine::Color& value) {
    color_ = value;
}
bool Loader::showErrorSign() const {
    return error_;
}

void Loader::OnExternalLoadSuccess(UiTexture* texture) {
    // A load may finish after the loader was disposed; its result is then ignored.
    if (disposed_) return;
    content_ = texture;
    external_ = true;
    error_ = texture == nullptr;
}

void Loader::OnExternalLoadFailed() {
    if (disposed_) return;
    error_ = true;
}

Loader* Loader::Create() {
    if (auto& f = Factory()) return f();
    return new Loader();
}

void Loader::SetFactory(std::function<Loader*()> factory) {
    Factory() = std::move(factory);
}

void Loader::LoadExternal() {
    OnExternalLoadFailed();
}

void Loader::FreeExternal(UiTexture*) {}

void Loader::LoadContent() {
    error_ = false;
    if (url_.empty()) return;
    if (url_.rfind("ui://", 0) == 0) {
        content_ = Package::GetItemTexture(url_);
        external_ = false;
        error_ = !content_;
        return;
    }
    LoadExternal();
}

void Loader::ClearContent() {
    // The content is moved out and the flag reset before FreeExternal runs, so an override that
    // calls back into the loader finds it already empty.
    Engine::Ref<UiTexture> old = std::move(content_);
    content_ = nullptr;
    const bool wasExternal = external_;
    external_ = false;
    if (wasExternal && old) FreeExternal(old.Raw());
}

void Loader::OnDispose() {
    // FreeExternal is virtual, and a call from the base destructor would no longer reach a
    // subclass's override.
    ClearContent();
}

void Loader::Draw(Context& context) {
    Element::Draw(context);
    if (!content_ || content_->disposed()) return;
    Engine::Color c = color_;
    c.a *= alpha_;
    Image::Paint(context, content_.Raw(), GlobalRect(), c, nullptr);
}

}  // namespace UI
