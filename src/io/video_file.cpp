// The video encoder, loaded from its module the first time it is asked for; see video_file.h.
#include "io/video_file.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "io/video_codec.h"

namespace gearsim {

namespace {

// The loaded module's entry points, or why there are none.
struct LoadedCodec {
  // Either api is set, or it is nullptr and why holds the reason.
  const VideoCodecApi* api = nullptr;
  std::string why;
};

// The module beside the executable (a build tree) or in the installed programs' library folder,
// GEARSIM_VIDEO_DIR_FROM_BIN from the executable's folder. It stays loaded until the process
// ends.
LoadedCodec LoadCodec() {
  LoadedCodec loaded;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    loaded.why = "cannot find the running program: " + ec.message();
    return loaded;
  }
  const std::filesystem::path dir = exe.parent_path();
  for (const std::filesystem::path& candidate :
       {dir / kVideoModuleFile, dir / GEARSIM_VIDEO_DIR_FROM_BIN / kVideoModuleFile}) {
    // The first candidate that exists decides: if it cannot be loaded or has no entry point, its
    // reason is returned and the second is not tried.
    if (!std::filesystem::exists(candidate, ec)) continue;
    // RTLD_NOW resolves the module's functions here, so an unresolved symbol is reported as a load
    // failure and not in the middle of encoding. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded later.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* reason = dlerror();
      loaded.why = reason != nullptr ? reason : candidate.string();
      return loaded;
    }
    const auto entry = reinterpret_cast<VideoCodecEntry>(dlsym(module, kVideoCodecEntry));
    if (entry == nullptr || entry() == nullptr) {
      loaded.why = candidate.string() + " has no video encoder";
      return loaded;
    }
    loaded.api = entry();
    return loaded;
  }
  loaded.why = std::string("no ") + kVideoModuleFile + " beside " + exe.string() + " or in " +
               (dir / GEARSIM_VIDEO_DIR_FROM_BIN).lexically_normal().string();
  return loaded;
}

const LoadedCodec& Codec() {
  // Initialised once, even with several threads calling. A failure is kept as well, so a module
  // that appears later is not noticed until the program restarts.
  static const LoadedCodec codec = LoadCodec();
  return codec;
}

}  // namespace

bool VideoEncoderAvailable(VideoFormat format) {
  const LoadedCodec& c = Codec();
  return c.api != nullptr && c.api->available(static_cast<int>(format));
}

struct VideoEncoder::Impl {
  const VideoCodecApi* api = nullptr;
  void* encoder = nullptr;
  // A non-null encoder implies that api is set, because the constructor stores api before it calls
  // open.
  ~Impl() {
    if (encoder != nullptr) api->close(encoder);
  }
};

// When the body throws, impl_ is already built and is destroyed, though ~VideoEncoder does not
// run. Its encoder is still nullptr then, so nothing is closed.
VideoEncoder::VideoEncoder(VideoFormat format, int width, int height, int fps)
    : impl_(std::make_unique<Impl>()) {
  const LoadedCodec& c = Codec();
  if (c.api == nullptr) throw VideoError("cannot load the video encoder: " + c.why);
  impl_->api = c.api;
  std::string error;
  impl_->encoder = c.api->open(static_cast<int>(format), width, height, fps, &error);
  if (impl_->encoder == nullptr) throw VideoError(error);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
VideoEncoder::~VideoEncoder() = default;

int VideoEncoder::Width() const { return impl_->api->width(impl_->encoder); }
int VideoEncoder::Height() const { return impl_->api->height(impl_->encoder); }

void VideoEncoder::AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride) {
  std::string error;
  if (!impl_->api->addFrame(impl_->encoder, pixels, stride, &error)) throw VideoError(error);
}

std::string VideoEncoder::Finish() {
  std::string bytes, error;
  if (!impl_->api->finish(impl_->encoder, &bytes, &error)) throw VideoError(error);
  return bytes;
}

}  // namespace gearsim
