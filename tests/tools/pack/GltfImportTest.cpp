// glTF files in Bundles/ become models: a node tree with its meshes, materials and textures,
// mirrored into our axes; damaged model bytes give none, never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "BundlePacker.h"
#include "GltfImport.h"
#include "PackWriter.h"
#include "animation/AnimationClip.h"
#include "animation/AnimatorController.h"
#include "animation/SkinnedMeshRenderer.h"
#include "assets/AssetBundle.h"
#include "base/Base64.h"
#include "engine/assets/BundleFixture.h"
#include "graphics/Material.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/ModelFormat.h"
#include "graphics/Texture2D.h"
#include "scene/Transform.h"
#include "support/TempDir.h"

namespace {

// One triangle facing -z in glTF's axes, red, textured, on a node moved 2 along z.
std::string Triangle() {
    // Positions take 36 bytes, uvs 24 and indices 8, so the buffer is 68 bytes with views at 0, 36
    // and 60. The view offsets in the JSON are literals, so a change to one of these arrays must
    // be carried over there by hand.
    const float positions[] = {0, 0, 1, 1, 0, 1, 0, 1, 1};
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    // Only the first three indices are used: the third view covers 6 bytes and its accessor counts
    // 3, so the trailing 0 is never part of a triangle.
    const uint16_t indices[] = {0, 1, 2, 0};  // padded to 4 bytes
    std::vector<uint8_t> buffer(sizeof positions + sizeof uvs + sizeof indices);
    std::memcpy(buffer.data(), positions, sizeof positions);
    std::memcpy(buffer.data() + sizeof positions, uvs, sizeof uvs);
    std::memcpy(buffer.data() + sizeof positions + sizeof uvs, indices, sizeof indices);
    const std::string png = qv::Base64Encode(qvtest::Png(2, 2, 250));
    // Accessor i reads bufferView i, and the primitive names accessors by index, so the order of
    // both lists matters. The PNG and the geometry are embedded as data URIs, which lets a test
    // write one file and need no image or buffer beside it.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Tri", "mesh": 0, "translation": [0, 0, 2],
                 "rotation": [0, 0.7071068, 0, 0.7071068]}],
      "meshes": [{"name": "TriMesh", "primitives": [{"attributes": {"POSITION": 0,
                  "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
      "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1],
                     "baseColorTexture": {"index": 0}}}],
      "textures": [{"source": 0}],
      "images": [{"uri": "data:image/png;base64,)" +
           png + R"("}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
         "min": [0, 0, 1], "max": [1, 1, 1]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                      {"buffer": 0, "byteOffset": 60, "byteLength": 6}],
      "buffers": [{"byteLength": )" +
           std::to_string(buffer.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           qv::Base64Encode(buffer) + R"("}]})";
}

TEST(GltfImportTest, AModelLoadsAsATreeWithItsMeshMaterialAndTextureInOurAxes) {
    qvtest::TempDir dir;
    dir.Write("game/Bundles/models/Tri.gltf", Triangle());
    auto bundles = qvpack::BuildBundles(dir / "game");
    // ASSERT rather than EXPECT, because the lines below index bundles[0]. The list is sorted by
    // name, which puts "models" in front of the shader bundle that BuildBundles adds even when the
    // game has no shaders.
    ASSERT_EQ(bundles.size(), 2u);  // with the shader bundle
    ASSERT_EQ(bundles[0].name, "models");
    Engine::Ref<Engine::AssetBundle> bundle(Engine::AssetBundle::LoadFromMemory(bundles[0].bytes));
    ASSERT_TRUE(bundle);
    // The file is Tri.gltf; lower case and no extension is one of the names the asset answers to,
    // so this also covers the lookup by short name.
    auto* root = dynamic_cast<Engine::Node*>(bundle->LoadAsset("tri"));
    ASSERT_TRUE(root);
    // The checks run on an instantiated copy, so they also show that mesh, material and texture
    // links survive instantiation.
    Engine::Ref<Engine::Node> copy(Engine::Node::Instantiate(root));
    Engine::Transform* tri = copy->transform()->Find("Tri");
    ASSERT_TRUE(tri);
    // Mirroring z turns the translation (0, 0, 2) into (0, 0, -2).
    EXPECT_FLOAT_EQ(tri->localPosition().z, -2);  // z mirrored
    // A mirror in z reverses turns about x and y and keeps turns about z. The file's quaternion
    // (0, 0.707, 0, 0.707) therefore becomes (0, -0.707, 0, 0.707); negating the position alone
    // would leave the node turned the wrong way.
    EXPECT_NEAR(tri->localRotation().y, -0.7071068f, 1e-6);
    Engine::Mesh* mesh = tri->node()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // Vertices are mirrored as well as nodes: vertex 1 is (1, 0, 1) in the file and has z = -1
    // here.
    EXPECT_FLOAT_EQ(mesh->vertices()[1].z, -1);
    // A mirror turns a triangle inside out, so 0, 1, 2 must become 0, 2, 1 for the same side to
    // stay in front.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));  // wound the other way
    // Vertex 2 has v = 1 in the file; glTF counts v from the top of the image, and 1 - 1 gives the
    // 0 expected here.
    EXPECT_FLOAT_EQ(mesh->uv()[2].y, 0);                        // v flipped
    Engine::Material* mat = tri->node()->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->name(), "Red");
    // The factor [1, 0, 0, 1] arrives as "_Color", and the base colour texture, checked next, as
    // "_MainTex".
    EXPECT_EQ(mat->GetColor("_Color").r, 1);
    auto* texture = dynamic_cast<Engine::Texture2D*>(mat->GetTexture("_MainTex"));
    ASSERT_TRUE(texture);
    // Comparing pointers shows more than that the name is known: the instantiated copy shares the
    // bundle's mesh instead of holding one of its own.
    EXPECT_EQ(texture->width(), 2);
    // The sub-assets are found by name too.
    EXPECT_EQ(bundle->LoadAsset("TriMesh"), mesh);
    EXPECT_EQ(bundle->LoadAllAssets().size(), 4u);  // the tree, texture, material and mesh
    bundle->Unload(true);
}

// A two-joint leg: the vertex on the knee follows the knee's animation, mirrored into our axes.
std::string Leg() {
    // Vertices 0 and 1 are at the hip's height, and vertex 2 is at (0, 2, 0), one unit above the
    // knee, which is at (0, 1, 0).
    const float positions[] = {0, 0, 0, 0.1f, 0, 0, 0, 2, 0};
    // Four joint slots for each vertex, matched by the four weights below. Vertices 0 and 1 follow
    // joint 0 and vertex 2 follows joint 1, each with the full weight of 1, so no blending blurs
    // the expected numbers.
    const uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    // Inverse binds: the hip at the origin, the knee one up.
    const float binds[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,
                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    // Two keys, at 0 and 1 second, pair with the two quaternions in turns: no rotation first, then
    // a quarter turn. The last time gives the clip its length of 1.
    const float times[] = {0, 1};
    const float turns[] = {0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f};  // a quarter about z
    std::vector<uint8_t> b;
    // Appends raw bytes with no padding, so each block starts at the sum of the sizes before it.
    // The notes below give offset and size; they must agree with the bufferViews, and a reordered
    // call moves every later block.
    auto put = [&b](const void* p, size_t n) {
        b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    put(positions, sizeof positions);  // 0, 36
    put(joints, sizeof joints);        // 36, 12
    put(weights, sizeof weights);      // 48, 48
    // glTF stores matrices by column, so the translation is in elements 12 to 14. The second
    // matrix moves by (0, -1, 0), undoing the knee's rest position.
    put(binds, sizeof binds);          // 96, 128
    put(times, sizeof times);          // 224, 8
    put(turns, sizeof turns);          // 232, 32
    // The scene has two root nodes, "hip" and "skin", so the imported tree must put both under one
    // node; the test finds "hip/knee" and "skin" from that node. The primitive has no indices, so
    // its three vertices form the triangle in order.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 2]}],
      "nodes": [{"name": "hip", "children": [1]}, {"name": "knee", "translation": [0, 1, 0]},
                {"name": "skin", "mesh": 0, "skin": 0}],
      "skins": [{"joints": [0, 1], "inverseBindMatrices": 3}],
      "meshes": [{"name": "LegMesh", "primitives": [{"attributes": {"POSITION": 0,
                  "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
      "animations": [{"name": "Kick", "channels": [{"sampler": 0,
                      "target": {"node": 1, "path": "rotation"}}],
                      "samplers": [{"input": 4, "output": 5}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
         "min": [0, 0, 0], "max": [0.1, 2, 0]},
        {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
        {"bufferView": 3, "componentType": 5126, "count": 2, "type": "MAT4"},
        {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR",
         "min": [0], "max": [1]},
        {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 12},
                      {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                      {"buffer": 0, "byteOffset": 96, "byteLength": 128},
                      {"buffer": 0, "byteOffset": 224, "byteLength": 8},
                      {"buffer": 0, "byteOffset": 232, "byteLength": 32}],
      "buffers": [{"byteLength": )" +
           std::to_string(b.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           qv::Base64Encode(b) + R"("}]})";
}

TEST(GltfImportTest, ASkinnedModelBendsByItsClipInOurAxes) {
    qvtest::TempDir dir;
    dir.Write("game/Bundles/models/Leg.gltf", Leg());
    auto bundles = qvpack::BuildBundles(dir / "game");
    ASSERT_EQ(bundles[0].name, "models");
    Engine::Ref<Engine::AssetBundle> bundle(Engine::AssetBundle::LoadFromMemory(bundles[0].bytes));
    ASSERT_TRUE(bundle);
    // The clip poses this copy, not the node that the bundle handed out.
    Engine::Ref<Engine::Node> leg(
        Engine::Node::Instantiate(dynamic_cast<Engine::Node*>(bundle->LoadAsset("leg"))));
    auto* skin =
        leg->transform()->Find("skin")->node()->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->bones.size(), 2u);
    // The bones must be remapped on instantiation. If they still pointed at the source tree,
    // posing the copy would not move its mesh.
    EXPECT_EQ(skin->bones[1].Raw(), leg->transform()->Find("hip/knee"));  // the copy's own
    auto* kick = dynamic_cast<Engine::AnimationClip*>(bundle->LoadAsset("Kick"));
    ASSERT_TRUE(kick);
    EXPECT_FLOAT_EQ(kick->length(), 1);
    // Time 1 is the last key, so the knee has its whole quarter turn. The pose has to be set
    // before Skin(), which works from the bones as they stand.
    kick->SampleAnimation(leg.Raw(), 1);
    // Mirroring z leaves a turn about z as it was: the vertex a unit above the knee swings
    // to -x, as in the file.
    skin->Skin();
    // Traced by hand: vertex (0, 2, 0) becomes (0, 1, 0) under the inverse bind, (-1, 0, 0) after
    // the quarter turn, and (-1, 1, 0) once the knee's own position is added. That gives min x =
    // -1, and max y = 1 where the unposed leg has 2.
    EXPECT_NEAR(skin->bounds().min().x, -1, 1e-4);
    EXPECT_NEAR(skin->bounds().max().y, 1, 1e-4);
    bundle->Unload(true);
}

TEST(GltfImportTest, DataAssetsReferToAModelsClipsByPath) {
    qvtest::TempDir dir;
    dir.Write("game/Bundles/models/Leg.gltf", Leg());
    // Writes the same Walk.json each time, so the second call replaces the good reference with a
    // bad one while the model stays as it was. The reference names no bundle, which means the one
    // Walk.json is in.
    auto controller = [&](const std::string& clip) {
        dir.Write("game/Bundles/models/Walk.json",
                  R"({"class": "Engine.AnimatorController", "fields": {"layers": [{"name": "Base",
                      "states": [{"name": "kick", "motion": {"asset": ")" +
                      clip + R"("}}]}]}})");
    };
    controller("Leg.gltf/Kick");
    auto bundles = qvpack::BuildBundles(dir / "game");
    Engine::Ref<Engine::AssetBundle> bundle(Engine::AssetBundle::LoadFromMemory(bundles[0].bytes));
    ASSERT_TRUE(bundle);
    auto* walk = dynamic_cast<Engine::AnimatorController*>(bundle->LoadAsset("Walk"));
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->layers.size(), 1u);
    // The motion must be the very clip object the bundle gives for "Kick", not a second one
    // decoded for the controller.
    EXPECT_EQ(walk->layers[0].states[0].motion.Raw(), bundle->LoadAsset("Kick"));
    bundle->Unload(true);

    controller("Leg.gltf/Jump");
    try {
        qvpack::BuildBundles(dir / "game");
        // Reached only when no exception came; ADD_FAILURE records it and lets the test finish.
        ADD_FAILURE() << "a clip the model lacks was accepted";
    } catch (const qvpack::PackError& e) {
        // The message has to quote the path as the data file wrote it, so that the author can
        // search for it.
        EXPECT_NE(std::string(e.what()).find("no asset 'Leg.gltf/Jump'"), std::string::npos)
            << e.what();
    }
}

TEST(GltfImportTest, BadFilesStopThePackerAndDamagedModelsReadAsNone) {
    qvtest::TempDir dir;
    std::string broken = Triangle();
    // Only the index accessor is "SCALAR", so the search finds that one, and the 10 characters
    // replaced are exactly "count": 3. Nine 16-bit indices need 18 bytes where the view has 6, so
    // the file remains valid JSON that claims more than it holds.
    broken.replace(broken.find("\"count\": 3, \"type\": \"SCALAR\""), 10, "\"count\": 9");
    dir.Write("game/Bundles/models/Tri.gltf", broken);
    try {
        qvpack::BuildBundles(dir / "game");
        FAIL() << "a lying accessor was packed";
    } catch (const qvpack::PackError& e) {
        EXPECT_NE(std::string(e.what()).find("Tri.gltf"), std::string::npos) << e.what();
    }

    dir.Write("game/Bundles/models/Tri.gltf", Triangle());
    qv::ModelData model;
    std::string error;
    // Round trip first: the imported model is written and read back, and the bytes to be damaged
    // come from a model that is known to read.
    ASSERT_TRUE(qv::ReadModel(
        qv::WriteModel(qvpack::ImportGltf(dir / "game/Bundles/models/Tri.gltf").model), model,
        error));
    const qv::Bytes good = qv::WriteModel(model);
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        qv::Bytes bad = good;
        // One round in three cuts the data to a length from 0 to size - 1, so it is shorter every
        // time. The others overwrite four bytes at random places and keep the size, which reaches
        // counts and indices that a cut leaves alone.
        if (round % 3 == 0) {
            bad.resize(random() % bad.size());
        } else {
            for (int k = 0; k < 4; ++k) bad[random() % bad.size()] = uint8_t(random());
        }
        qv::ModelData out;
        // Both answers are acceptable, since damage may hit a byte that only holds a coordinate.
        // The size is cast to a signed type so that a negative mesh, on a node without one,
        // compares as smaller.
        if (qv::ReadModel(bad, out, error)) {
            // What reads must still be consistent: every index points at something.
            for (const auto& n : out.nodes) EXPECT_LT(n.mesh, int32_t(out.meshes.size()));
        }
    }
}

}  // namespace
