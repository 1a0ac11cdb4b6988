// Anchor of the engine's generated bindings; the generated tables register themselves.
namespace Engine::Lua {}
