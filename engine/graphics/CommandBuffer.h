#pragma once
// A list of drawing commands, run by a camera at one of its events or by
// Graphics.ExecuteCommandBuffer. Materials, keywords and globals are read when the buffer
// runs; property blocks are copied when recorded. A command whose mesh, material or texture is
// dead by then is skipped. Load and store actions are accepted and never change what is seen.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/RenderTargetIdentifier.h"
#include "graphics/RenderTexture.h"

namespace qv {
struct CommandContext;
}

namespace Engine {

class Renderer;

class Material;
class Mesh;

enum class RenderBufferLoadAction { Load = 0, Clear = 1, DontCare = 2 };
enum class RenderBufferStoreAction { Store = 0, Resolve = 1, StoreAndResolve = 2, DontCare = 3 };

class CommandBuffer : public RefCounted {
public:
    CommandBuffer();
    ~CommandBuffer() override;

    std::string name;
    QV_PROPERTY int commandCount() const;
    void Clear();

    void SetRenderTarget(const RenderTargetIdentifier& target);
    void SetRenderTarget(const RenderTargetIdentifier& target, RenderBufferLoadAction load,
                         RenderBufferStoreAction store);
    // The depth comes with the colour target; the depth argument only says it is wanted.
    void SetRenderTarget(const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
    // Draws source into dest through the material's pass (-1: all; no material: a plain copy),
    // source bound as "_MainTex".
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
              Material* material, int pass);
    void CopyTexture(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest);
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material);
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submesh, int pass,
                  MaterialPropertyBlock* properties);
    // The renderer's mesh where and as it is when the buffer runs (a skinned one bent), one
    // sub-mesh through one pass (-1: all) of the material; nothing once the renderer is dead.
    void DrawRenderer(Renderer* renderer, Material* material, int submesh, int pass);
    // A width or height of -1 is the camera's, -2 half of it and so on.
    void GetTemporaryRT(int nameID, int width, int height, int depth, FilterMode filter,
                        RenderTextureFormat format, int antiAliasing);
    void GetTemporaryRT(int nameID, int width, int height, int depth);
    void ReleaseTemporaryRT(int nameID);
    void SetGlobalTexture(int nameID, const RenderTargetIdentifier& value);
    void SetGlobalTexture(const std::string& name, const RenderTargetIdentifier& value);
    void SetGlobalFloat(int nameID, float value);
    void SetGlobalVector(int nameID, const Vector4& value);
    void SetGlobalColor(int nameID, const Color& value);
    void SetGlobalMatrix(int nameID, const Matrix4x4& value);
    // Marks a named stretch of commands for profilers; it draws nothing.
    void BeginSample(const std::string& name);
    void EndSample(const std::string& name);
    void EnableShaderKeyword(const std::string& keyword);
    void DisableShaderKeyword(const std::string& keyword);

    QV_HIDDEN void Execute(qv::CommandContext& context) const;

private:
    struct Command;
    Command& Add(int kind);
    std::vector<Command> commands_;
};

}  // namespace Engine
