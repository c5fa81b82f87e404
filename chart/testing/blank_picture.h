// For tests of the game's files that do not draw: the chart's save of a picture, without the
// toolkit's picture type in sight.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace chart::testing {

// Saves a small blank picture to path as the chart saves its picture (chart::savePng),
// raising what it raises.
void saveBlankPicture(platform::FileSystem& fileSystem, const std::string& path);

}  // namespace chart::testing
