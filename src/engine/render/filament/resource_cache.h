#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kelvara::engine::gpu {

/// Keeps the GPU twin of each scene resource that is being drawn. A twin is made on first use and
/// dropped when its source is gone or has not been drawn for a while.
template <typename Source, typename Twin>
class resource_cache {
 public:
  /// `arguments` construct the twin when there is none yet.
  template <typename... Arguments>
  Twin& get(const std::shared_ptr<const Source>& source, Arguments&... arguments) {
    entry& found = entries_[source.get()];
    /// An expired entry belonged to an earlier resource at the same address.
    if (found.source.expired()) {
      found.source = source;
      found.twin = std::make_unique<Twin>(arguments...);
    }
    found.last_used = frame_;
    return *found.twin;
  }

  void end_frame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
      return item.second.source.expired() || frame_ - item.second.last_used > idle_frames;
    });
  }

 private:
  static constexpr std::uint64_t idle_frames = 3600;

  struct entry {
    std::weak_ptr<const Source> source;
    std::unique_ptr<Twin> twin;
    std::uint64_t last_used = 0;
  };

  std::unordered_map<const Source*, entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace kelvara::engine::gpu
