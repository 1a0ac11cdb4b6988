#pragma once
// An image slot that shows whatever its url names, scaled to the loader's size: "ui://package/
// item" from an added package, anything else through LoadExternal, which a loader extension
// overrides (the base loads nothing and shows its error state). Setting the url frees the old
// content while the old url is still set, then loads the new one; LoadExternal may set the url
// again (the nested set loads, and the outer call then returns). Loaders made by packages and by
// Create come from the factory that the extension installs.
#include <functional>
#include <string>

#include "reflect/Type.h"
#include "ui/Element.h"
#include "ui/UiTexture.h"

namespace UI {

class Loader : public Element {
public:
    Loader();
    ~Loader() override;
    QV_PROPERTY std::string url() const;
    QV_PROPERTY void url(const std::string& value);
    QV_PROPERTY bool asyncLoading() const;
    QV_PROPERTY void asyncLoading(bool value);
    // The type of asset to ask for; none lets the url decide.
    QV_PROPERTY const Engine::TypeInfo* assetType() const;
    QV_PROPERTY void assetType(const Engine::TypeInfo* value);
    QV_PROPERTY UiTexture* texture() const;
    QV_PROPERTY Engine::Color color() const;
    QV_PROPERTY void color(const Engine::Color& value);
    // Set when the last load failed.
    QV_PROPERTY bool showErrorSign() const;

    // The completion hooks of an external load.
    void OnExternalLoadSuccess(UiTexture* texture);
    void OnExternalLoadFailed();

    // A loader from the installed factory (a plain loader without one).
    static Loader* Create();
    QV_HIDDEN static void SetFactory(std::function<Loader*()> factory);

    QV_HIDDEN void Draw(Context& context) override;

protected:
    virtual void LoadExternal();
    virtual void FreeExternal(UiTexture* texture);
    void OnDispose() override;

private:
    void LoadContent();
    void ClearContent();
    std::string url_;
    bool async_ = true, error_ = false, external_ = false;
    const Engine::TypeInfo* type_ = nullptr;
    Engine::Ref<UiTexture> content_;
    Engine::Color color_{1, 1, 1, 1};
};

}  // namespace UI
