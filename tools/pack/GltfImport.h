#pragma once
// A glTF file (.gltf or .glb) as a model of the client: its default scene's nodes, meshes
// (triangle primitives merged into one mesh with a sub-mesh each), base-colour materials and
// their images, turned into our axes: z mirrored (so triangles are wound the other way and
// rotations mirrored) and texture v flipped. Bad input raises PackError naming the file.
#include <string>
#include <vector>

#include "graphics/ModelFormat.h"

namespace qvpack {

// What a glTF file asks of the GPU-skinning baker. The default scene's extras hold
// {"gpuSkinning": {"boneQuality": 2}} to ask for it; each animation's extras may give
// {"wrapMode": "Once" or "Loop", "fps": 30, "individualDifference": true,
//  "events": [[frame, id], ...]} (defaults: Loop, 30, false, none).
struct BakeClip {
    bool loop = true;
    int fps = 30;
    bool individualDifference = false;
    std::vector<std::pair<int, int>> events;  // (frame, id)
};

struct ImportedModel {
    qv::ModelData model;
    bool gpuSkinning = false;
    int boneQuality = 2;
    std::vector<BakeClip> bakeClips;  // one a model animation
    // The sub-assets the client makes of it, in its order: textures, materials, meshes.
    std::vector<std::pair<std::string, std::string>> subAssets;  // (name, class)
};

ImportedModel ImportGltf(const std::string& file);

}  // namespace qvpack
