#pragma once
// FFmpeg's libraries are not linked into the program: they are loaded the first time a video is
// asked for, so that every other run (--help, a headless run, a recording of another kind)
// starts without them and the hundred-odd libraries they bring. The video writer calls
// loadFfmpeg() first and, when it succeeded, FFmpeg's functions as ff::NAME (FfmpegFunctions.h).
#include <string>

#include "host/ffmpeg/FfmpegFunctions.h"

namespace vyn::ff {

// The libraries by the names of the packages that have them, for messages.
inline constexpr const char* kPackages = "libavcodec59, libavformat59, libavutil57";

// Loads the three libraries once and binds every listed function. false, and why, when they
// cannot be had ("not found", or the function a library lacks); asking again gives the same
// answer.
bool loadFfmpeg(std::string* whyNot);

#define VYN_FFMPEG_DECLARE(library, result, name, parameters, arguments) result name parameters;
VYN_FFMPEG_FUNCTIONS(VYN_FFMPEG_DECLARE)
#undef VYN_FFMPEG_DECLARE

}  // namespace vyn::ff
