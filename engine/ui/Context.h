#pragma once
// The state of one UI frame's walk: the alpha and clipping inherited from the panels above, the
// running draw order and the painter that gathers quads into batches.
#include "ui/Rect.h"

namespace UI {

class Painter;

struct Context {
    Painter* painter = nullptr;
    float alpha = 1;
    // The clip in stage UI units while inside a clipping panel.
    bool clipped = false;
    Rect clip;
    float clipSoftness = 0;
    // The stencil reference of the masks around, 0 outside any, and whether the innermost
    // shows what lies outside it: masks nest as bits, the first 1, the next 2, then 4 ...
    int stencilRef = 0;
    bool reversedMask = false;
    // How quads draw into the stencil: tested against the masks around (Test), or a mask's
    // shape written (Write) or erased (Erase) at stencilRef, its colour not drawn.
    enum class StencilMode { Test, Write, Erase };
    StencilMode stencilMode = StencilMode::Test;
    // The next sorting order the UI camera gives out; running up through the frame.
    int order = 0;
    // The copy mode and material code of the last model host drawn, for sharing orders.
    bool lastHostCopies = true;
    int lastHostMaterialCode = 0;
    int lastHostOrder = -1;
};

}  // namespace UI
