#include "server/clock.h"

#include <chrono>

namespace kelvara::server {

unix_ms system_clock::now() const {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

}  // namespace kelvara::server
