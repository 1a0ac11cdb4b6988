#pragma once
// Plain calls over the UI's stage and root for Lua: layers, stage touches and keys, sizes and
// scales, UI sounds, the rich-text pool. Listeners are compared by identity for removal.
#include <string>

#include "ui/Panel.h"
#include "ui/Stage.h"

namespace QVGame {

class UiToolkitUtil {
public:
    QV_PROPERTY static UI::Element* stageFocus();
    QV_PROPERTY static void stageFocus(UI::Element* value);
    // A new empty panel of the root's size, kept at that size, added to the root.
    static UI::Panel* CreateLayerObject(int sortingOrder, const std::string& layerName);
    static void AddStageOnTouchBegin(const UI::EventCallback& callback);
    static void RemoveStageOnTouchBegin(const UI::EventCallback& callback);
    static void AddStageOnTouchBeginCapture(const UI::EventCallback& callback);
    static void RemoveStageOnTouchBeginCapture(const UI::EventCallback& callback);
    static void AddStageOnTouchEndCapture(const UI::EventCallback& callback);
    static void RemoveStageOnTouchEndCapture(const UI::EventCallback& callback);
    // The only key-down listener afterwards.
    static void SetStageOnKeyDown(const UI::EventCallback& callback);
    static void ClearStageOnKeyDown();
    static void GetStageWidthAndHeight(QV_OUT int& width, QV_OUT int& height);
    static void SetRootContentScaleFactor(int width, int height);
    static void AddRootOnSizeChanged(const Engine::Callback<void()>& callback);
    static void RemoveRootOnSizeChanged(const Engine::Callback<void()>& callback);
    // Trims the pool of rich-text objects (the loaders of inline images) to at most count.
    static void ClearHtmlObjectPool(int count);
    static float GetRootWidth();
    static float GetRootHeight();
    static void GetScreenSize(QV_OUT float& width, QV_OUT float& height);
    static void SetRootSoundVolume(float value);
    static void EnableSound();
    static void DisableSound();
    // UI units are one to one with the world units of the UI camera, scaled by content scaling.
    static float GetRootLossyScaleX();
    static float GetLossyScaleX(UI::Element* displayObject);
    static void ClearStage();
};

}  // namespace QVGame
