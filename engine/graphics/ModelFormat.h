#pragma once
// A model as qvpack writes it from a glTF file and the client reads it back: textures (PNG or
// JPG bytes), materials, meshes and a node tree, already in our axes (left-handed, y up,
// texture rows bottom first). Little endian; every count and offset is checked against the
// bytes that are there, so damage gives false, never a crash or a huge allocation.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace qv {

struct ModelMaterial {
    std::string name, shader = "QV/Lit";
    float color[4] = {1, 1, 1, 1};
    int32_t texture = -1;  // index into the textures, or none
};

struct ModelMesh {
    std::string name;
    std::vector<float> positions, normals, uvs, colors;  // 3, 3, 2 and 4 a vertex, or empty
    std::vector<uint16_t> joints;                  // 4 a vertex, into the skin's joints, or empty
    std::vector<float> weights;                    // 4 a vertex with the joints
    std::vector<std::vector<uint32_t>> submeshes;  // triangle lists
    std::vector<int32_t> materials;                // one a sub-mesh, or -1
};

struct ModelNode {
    std::string name;
    int32_t parent = -1;  // an earlier node, or -1 for a child of the model's root
    float position[3] = {0, 0, 0}, rotation[4] = {0, 0, 0, 1}, scale[3] = {1, 1, 1};
    int32_t mesh = -1;
    int32_t skin = -1;  // the skin that bends the node's mesh, or none
};

struct ModelSkin {
    std::vector<int32_t> joints;      // nodes
    std::vector<float> inverseBinds;  // 16 a joint, column major
};

// One animated property of one node over time: keys and values (3 a key for position and
// scale, 4 for rotation), with in and out slopes alike.
struct ModelChannel {
    int32_t node = 0;
    uint8_t path = 0;  // 0 position, 1 rotation, 2 scale
    uint8_t step = 0;  // 1: each value holds until the next key
    std::vector<float> times, values;
};

struct ModelAnimation {
    std::string name;
    std::vector<ModelChannel> channels;
};

struct ModelData {
    std::vector<Bytes> textures;
    std::vector<ModelMaterial> materials;
    std::vector<ModelMesh> meshes;
    std::vector<ModelNode> nodes;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;
};

Bytes WriteModel(const ModelData& model);
// False, with the reason, for damaged bytes or indices that point nowhere.
bool ReadModel(const Bytes& bytes, ModelData& model, std::string& error);

}  // namespace qv
