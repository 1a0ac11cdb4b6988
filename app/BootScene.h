#pragma once
#include "Options.h"

namespace qvapp {

// The boot scene: the objects that carry the framework's singleton components. No other code
// creates them; each makes itself its class's instance when it wakes.
void BuildBootScene(const Options& options);

}  // namespace qvapp
