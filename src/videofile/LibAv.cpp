// SPDX-License-Identifier: GPL-3.0-or-later
#include "videofile/LibAv.h"

#include <mutex>

#include "sharedlibs/SharedLibrary.h"

namespace videofile {
namespace {

// The shared libraries of the versions the headers describe.
#define TESSALINE_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)
// Opens four FFmpeg libraries at run time and fills a table of function pointers from them, once
// per process. The major version in each file name comes from the headers compiled against,
// because struct layouts may change between majors. LoadLibAv returns the table only if no error
// was recorded.
constexpr const char* kUtil = TESSALINE_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kCodec = TESSALINE_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kFormat = TESSALINE_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kScale = TESSALINE_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR);
#undef TESSALINE_SONAME

struct Loaded {
  LibAv av;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  sharedlibs::TLibrary util{kUtil}, codec{kCodec}, format{kFormat}, scale{kScale};
  if (!sharedlibs::OpenAll({&util, &codec, &format, &scale}, loaded.error, "FFmpeg's "))
    return loaded;
#define TESSALINE_LIBAV_FIND(library, name) \
  sharedlibs::FindFunction(library, #name, loaded.av.name, loaded.error);
  // Each list entry becomes one lookup: X(util, av_free) searches util for "av_free" and fills
  // loaded.av.av_free.
  TESSALINE_LIBAV_FUNCTIONS(TESSALINE_LIBAV_FIND)
#undef TESSALINE_LIBAV_FIND
  return loaded;
}

}  // namespace

const LibAv* LoadLibAv(std::string& error) {
  // Initialised on the first call, even with several threads calling; a failed load is remembered,
  // not retried.
  static const Loaded loaded = Load();  // the libraries stay loaded
  error = loaded.error;
  return error.empty() ? &loaded.av : nullptr;
}

}  // namespace videofile
