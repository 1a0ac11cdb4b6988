#pragma once
// Load functions that an asset request may carry in place of the bundle road. loadFunc loads at
// once; loadAsyncFunc2 and loadAsyncFunc return a routine that hands the asset to the callback
// (the asset loader runs it on ResourceLoader's component and waits for its end); loadAsyncFunc2
// wins when both are set. unloadFunc frees what a load made.
#include <string>

#include "base/Callback.h"
#include "base/Ref.h"
#include "resources/loaders/LoadCallbacks.h"
#include "scene/Object.h"
#include "scene/Routine.h"

namespace QVGame {

using CustomSyncLoad = Engine::Callback<Engine::Object*(std::string assetPath)>;
using CustomAsyncLoad =
    Engine::Callback<Engine::Ref<Engine::Coroutine>(std::string assetPath, LoadAssetCallback done)>;
using CustomAsyncLoad2 = CustomAsyncLoad;
using CustomUnload = Engine::Callback<void(Engine::Object* asset)>;

class CustomLoaderCollection : public Engine::RefCounted {
public:
    CustomLoaderCollection();
    ~CustomLoaderCollection() override;

    CustomSyncLoad loadFunc;
    CustomAsyncLoad loadAsyncFunc;
    CustomAsyncLoad2 loadAsyncFunc2;
    CustomUnload unloadFunc;

    // Clears all four.
    void Dispose();
};

}  // namespace QVGame
