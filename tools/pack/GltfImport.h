#pragma once
// A glTF file (.gltf or .glb) as a model of the client: its default scene's nodes, meshes
// (triangle primitives merged into one mesh with a sub-mesh each), base-colour materials and
// their images, turned into our axes: z mirrored (so triangles are wound the other way and
// rotations mirrored) and texture v flipped. Bad input raises PackError naming the file.
#include <string>
#include <vector>

#include "graphics/ModelFormat.h"

namespace qvpack {

struct ImportedModel {
    qv::ModelData model;
    // The sub-assets the client makes of it, in its order: textures, materials, meshes.
    std::vector<std::pair<std::string, std::string>> subAssets;  // (name, class)
};

ImportedModel ImportGltf(const std::string& file);

}  // namespace qvpack
