#pragma once
// The UI loader that sends every load from outside the packages to the UI texture cache and
// gives the reference back when it lets the texture go. A url under the single prefix
// ("abs://") is rewritten once to its single-texture url, "ui/single/<dir>/<name>.ab|<path>";
// setting it reloads. A success for a url the loader no longer shows, for a loader that is gone,
// or one that repeats what the loader already shows returns its reference at once.
#include "ui/Loader.h"

namespace QVGame {

class AtlasLoader : public UI::Loader {
public:
    AtlasLoader();
    ~AtlasLoader() override;

protected:
    void LoadExternal() override;
    void FreeExternal(UI::UiTexture* texture) override;

private:
    void OnLoadSuccess(const std::string& url, UI::UiTexture* tex);
    void OnLoadFailed(const std::string& url, const std::string& error);
    bool rewriting_ = false;
};

}  // namespace QVGame
