#include "online/backend/online_backend.h"

#include "engine/core/world.h"
#include "services/connections.h"

namespace kelvara {

services::backend_service* online_backend() {
  return engine::the<services::connections>().backend.get();
}

}  // namespace kelvara
