#pragma once

#include "services/backend/backend_service.h"

namespace kelvara {

/// The connection to the game's server; null while the game plays offline.
services::backend_service* online_backend();

}  // namespace kelvara
