/*
 * Plays a clip by elapsed time instead of counting updates: each update adds real seconds to a
 * position, and the frame due there is decoded into one shared texture. Playing begins only once a
 * decoder exists, which is what lets the per-frame code use it unchecked. A new clip name is
 * picked up at the next start or `prepare` call.
 */
#include "engine/render/video/video_player.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/video/theora_decoder.h"

namespace kelvara::engine {

video_player::video_player() : picture_(std::make_shared<texture>()) {}

video_player::~video_player() = default;

bool video_player::prepare() {
  if (prepared_clip_ != clip &&
      !prepare(assets::read("video/" + clip + ".ogv").value_or(bytes{}))) {
    log::error("Video {} is missing or unreadable.", clip);
  }
  return decoder_ != nullptr;
}

bool video_player::prepare(std::span<const std::uint8_t> file) {
  // Noted before the file is opened, so a clip that fails counts as handled and later starts
  // neither read it nor log it again.
  prepared_clip_ = clip;
  shown_frame_ = -1;
  playing_ = false;
  decoder_ = theora_decoder::open(file);
  return decoder_ != nullptr;
}

void video_player::play() {
  if (!prepare()) {
    return;
  }
  playing_ = true;
  time_ = 0;
  show_frame();
  if (screen != nullptr && world::current().device.draws) {
    screen->own_material().set_main_texture(picture_);
  }
  on_started.raise(*this);
}

float video_player::length() const {
  return decoder_ ? static_cast<float>(decoder_->frame_count()) / decoder_->frame_rate() : 0;
}

void video_player::on_update() {
  if (!playing_) {
    return;
  }
  time_ += clock().real_delta_time();
  if (time_ < length()) {
    show_frame();
    return;
  }
  // A listener may hide this player, or start it anew; only if neither does it loop.
  playing_ = looping;
  on_ended.raise(*this);
  if (playing_ && time_ >= length()) {
    play();
  }
}

void video_player::show_frame() {
  // Truncates: at 25 frames a second, 0.5 s gives 12.5, so frame 12 stays up until 0.52 s.
  const auto frame = static_cast<int>(time_ * decoder_->frame_rate());
  if (frame == shown_frame_ || !world::current().device.draws) {
    return;
  }
  shown_frame_ = frame;
  picture_->width = decoder_->width();
  picture_->height = decoder_->height();
  picture_->pixels.resize(static_cast<std::size_t>(picture_->width) * picture_->height * 4);
  decoder_->decode(frame, picture_->pixels);
  ++picture_->version;
}

}  // namespace kelvara::engine
