#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kelvara::engine {

/// Decodes the picture of an Ogg Theora file held in memory, one frame after another.
class theora_decoder {
 public:
  /// Nothing when `file` holds no Theora stream with at least one frame.
  static std::unique_ptr<theora_decoder> open(std::span<const std::uint8_t> file);

  theora_decoder();
  ~theora_decoder();

  int width() const;
  int height() const;
  int frame_count() const;
  float frame_rate() const;

  /// Writes frame `index` as sRGB RGBA, top row first. Cheapest when asked in order.
  void decode(int index, std::span<std::uint8_t> rgba);

 private:
  struct stream;
  std::unique_ptr<stream> stream_;
};

}  // namespace kelvara::engine
