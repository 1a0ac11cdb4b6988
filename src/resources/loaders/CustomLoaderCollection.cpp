/*
 * Dispose empties the four callbacks, so whatever they captured is let go even while a request
 * still holds this object.
 */
#include "resources/loaders/CustomLoaderCollection.h"

namespace QVGame {

CustomLoaderCollection::CustomLoaderCollection() {}

CustomLoaderCollection::~CustomLoaderCollection() {}

void CustomLoaderCollection::Dispose() {
    loadFunc = nullptr;
    loadAsyncFunc = nullptr;
    loadAsyncFunc2 = nullptr;
    unloadFunc = nullptr;
}

}  // namespace QVGame
