#pragma once
// The music test the working model opens with: read from its database files when it starts.
#include "viewer/MusicTest.h"

namespace vyn::viewer {

MusicTest sampleTest();

}  // namespace vyn::viewer
