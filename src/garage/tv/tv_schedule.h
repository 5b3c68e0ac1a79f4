#pragma once

#include <string>
#include <vector>

namespace kelvara {

namespace engine {
class random_source;
}

struct tv_metadata {
  std::string clip;
  std::string title;
};

/// What the TV shows next. Two adverts follow each programme, and no advert comes twice before
/// all have had their turn.
class tv_schedule {
 public:
  /// After the static of a channel change: the programme or one advert, at even odds.
  const tv_metadata& start_program(engine::random_source& random);
  /// After a programme or an advert.
  const tv_metadata& queue_content(engine::random_source& random);

  /// One a channel.
  std::vector<tv_metadata> programs;
  std::vector<tv_metadata> advertisements;
  tv_metadata static_video;
  int channel_index = 0;

 private:
  const tv_metadata& queue_ad(engine::random_source& random);

  std::vector<std::size_t> ad_stack;
  int ad_count = 0;
};

}  // namespace kelvara
