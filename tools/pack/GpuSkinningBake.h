#pragma once
// Bakes a skinned, animated model for GPU skinning: every clip is sampled on the model's own
// node tree at each frame time, exactly as an animator would pose it, and each bone's
// skinning matrix (relative to the skinned mesh's node, times its bind pose) is written as
// three texels of four half floats. The layout is the one QVSkinning.glsl reads: bones in the
// skin's joint order, 3 x bones texels a frame, clips one after another, rows of a width that
// is a multiple of 3. Gives the animation as a data asset and the texture's raw bytes.
#include <string>

#include "GltfImport.h"
#include "base/Bytes.h"

namespace qvpack {

struct GpuSkinningBake {
    std::string animationJson;  // {"class": "GPUSkinningAnimation", "fields": {...}}
    qv::Bytes texture;          // width x height x 8 bytes, row 0 first
    int width = 0, height = 0;
};

// `guid` names the baked animation. Raises PackError naming the file when the model has no
// skinned mesh, no clips, or more frames than a texture can hold.
GpuSkinningBake BakeGpuSkinning(const std::string& file, const ImportedModel& model,
                                const std::string& guid);

// Round to nearest, ties to even; overflow gives infinity.
uint16_t FloatToHalf(float value);

}  // namespace qvpack
