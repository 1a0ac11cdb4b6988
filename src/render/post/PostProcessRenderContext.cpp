/*
 * Holds the state that one chain's steps share, and lets a step check it on entry through Require.
 */
#include "render/post/PostProcessRenderContext.h"

#include <string>

#include "base/Error.h"

namespace QVGame {

PostProcessRenderContext::PostProcessRenderContext() = default;
PostProcessRenderContext::~PostProcessRenderContext() = default;

Engine::CommandBuffer* PostProcessRenderContext::command() const {
    return commandAfterEverything.Get();
}

void PostProcessRenderContext::command(Engine::CommandBuffer* value) {
    commandAfterEverything = value;
}

void PostProcessRenderContext::Require(PostProcessRenderContext* context, bool buffer, bool sheets,
                                       const char* who) {
    // The null test comes first so that the later arms can read the context. Only the first lack
    // is named: with buffer and sheets both asked for and both missing, the message says "its
    // command buffer".
    std::string missing = !context                                     ? "context"
                          : buffer && !context->commandAfterEverything ? "its command buffer"
                          : sheets && !context->propertySheets         ? "its property sheets"
                                                                       : "";
    if (!missing.empty())
        throw Engine::ArgumentError(std::string(who) + ": the context lacks " + missing);
}

}  // namespace QVGame
