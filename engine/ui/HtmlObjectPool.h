#pragma once
// The process-wide pool of the objects that rich text places in its lines. Each inline image of
// a text is a loader taken from here when the text is set and given back when the text changes
// or its element is disposed; a loader given back first lets go of what it showed, so a spare
// holds no texture. Texts that change often thus reuse their loaders. Trim disposes spares.
// Main thread.
#include "ui/Loader.h"

namespace UI {

class HtmlObjectPool {
public:
    // Spare loaders kept.
    QV_PROPERTY static int count();
    // Disposes spares until at most count remain (none for 0 or less).
    static void Trim(int count);

    // A spare loader, or a new one from the loader factory.
    QV_HIDDEN static Engine::Ref<Loader> Take();
    // Clears the loader's url and keeps it as a spare; a disposed one is dropped.
    QV_HIDDEN static void Return(Loader* loader);
};

}  // namespace UI
