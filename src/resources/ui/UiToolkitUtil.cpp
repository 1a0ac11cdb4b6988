#include "resources/ui/UiToolkitUtil.h"

#include <cmath>

#include "ui/HtmlObjectPool.h"

namespace QVGame {
namespace {

UI::Stage* S() {
    return UI::Stage::instance();
}

}  // namespace

UI::Element* UiToolkitUtil::stageFocus() {
    return S()->focus();
}
void UiToolkitUtil::stageFocus(UI::Element* value) {
    S()->focus(value);
}

UI::Panel* UiToolkitUtil::CreateLayerObject(int sortingOrder, const std::string& layerName) {
    UI::Root* root = S()->root();
    Engine::Ref<UI::Panel> layer(new UI::Panel());
    layer->sortingOrder(sortingOrder);
    layer->SetSize(root->width(), root->height());
    if (!layerName.empty()) layer->name(layerName);
    // The size relation: the layer follows the root's size.
    UI::Panel* raw = layer.Raw();
    Engine::Ref<UI::Panel> watch(raw);
    root->onSizeChanged.Add([watch] {
        if (watch && !watch->isDisposed()) {
            UI::Root* r = UI::Stage::instance()->root();
            watch->SetSize(r->width(), r->height());
        }
    });
    root->AddChild(raw);
    return raw;
}

void UiToolkitUtil::AddStageOnTouchBegin(const UI::EventCallback& callback) {
    S()->onTouchBegin.Add(callback);
}
void UiToolkitUtil::RemoveStageOnTouchBegin(const UI::EventCallback& callback) {
    S()->onTouchBegin.Remove(callback);
}
void UiToolkitUtil::AddStageOnTouchBeginCapture(const UI::EventCallback& callback) {
    S()->onTouchBeginCapture.Add(callback);
}
void UiToolkitUtil::RemoveStageOnTouchBeginCapture(const UI::EventCallback& callback) {
    S()->onTouchBeginCapture.Remove(callback);
}
void UiToolkitUtil::AddStageOnTouchEndCapture(const UI::EventCallback& callback) {
    S()->onTouchEndCapture.Add(callback);
}
void UiToolkitUtil::RemoveStageOnTouchEndCapture(const UI::EventCallback& callback) {
    S()->onTouchEndCapture.Remove(callback);
}
void UiToolkitUtil::SetStageOnKeyDown(const UI::EventCallback& callback) {
    S()->onKeyDown.Clear();
    S()->onKeyDown.Add(callback);
}
void UiToolkitUtil::ClearStageOnKeyDown() {
    S()->onKeyDown.Clear();
}

void UiToolkitUtil::GetStageWidthAndHeight(int& width, int& height) {
    width = int(std::trunc(S()->width()));
    height = int(std::trunc(S()->height()));
}

void UiToolkitUtil::SetRootContentScaleFactor(int width, int height) {
    S()->root()->SetContentScaleFactor(width, height);
}
void UiToolkitUtil::AddRootOnSizeChanged(const Engine::Callback<void()>& callback) {
    S()->root()->onSizeChanged.Add(callback);
}
void UiToolkitUtil::RemoveRootOnSizeChanged(const Engine::Callback<void()>& callback) {
    S()->root()->onSizeChanged.Remove(callback);
}
void UiToolkitUtil::ClearHtmlObjectPool(int count) {
    UI::HtmlObjectPool::Trim(count);
}

float UiToolkitUtil::GetRootWidth() {
    return S()->root()->width();
}
float UiToolkitUtil::GetRootHeight() {
    return S()->root()->height();
}
void UiToolkitUtil::GetScreenSize(float& width, float& height) {
    width = GetRootWidth();
    height = GetRootHeight();
}
void UiToolkitUtil::SetRootSoundVolume(float value) {
    S()->root()->soundVolume(value);
}
void UiToolkitUtil::EnableSound() {
    S()->root()->soundEnabled(true);
}
void UiToolkitUtil::DisableSound() {
    S()->root()->soundEnabled(false);
}
float UiToolkitUtil::GetRootLossyScaleX() {
    return 1;
}
float UiToolkitUtil::GetLossyScaleX(UI::Element* displayObject) {
    return displayObject ? 1.f : 0.f;
}
void UiToolkitUtil::ClearStage() {
    S()->Clear();
}

}  // namespace QVGame
