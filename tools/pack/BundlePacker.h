#pragma once
// The bundles of a game folder: every folder of Bundles/ that holds files directly is one bundle,
// named by its path below Bundles/, with everything beneath it (sub-folders included); an asset's
// path is its path inside that folder. PNG and JPG files become Texture2D, Ogg Vorbis files
// AudioClip, glTF files models, .shader files shaders, JSON with "class" a data asset, JSON with
// "components" a template, anything else a TextAsset. Templates and data assets are loaded through
// the type tables while packing, so an unknown class or field, or a reference that points nowhere,
// raises PackError naming the file and the name. The shader bundle (kShaderBundle) always exists:
// it holds the client's own shaders beside any of Bundles/shaders/shaders/.
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace qvpack {

inline constexpr const char* kShaderBundle = "shaders/shaders";

struct PackedBundle {
    std::string name;
    qv::Bytes bytes;
    std::vector<std::string> dependencies;  // names of other bundles, sorted
};

// In name order.
std::vector<PackedBundle> BuildBundles(const std::string& gameFolder);

// The plain content of "dep.bin": every bundle name, then one record per bundle that has
// dependencies (indices into the names), ended by -1 when fewer records than names.
qv::Bytes DependencyTable(const std::vector<PackedBundle>& bundles);

}  // namespace qvpack
