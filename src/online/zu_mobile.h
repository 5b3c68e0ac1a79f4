#pragma once

#include "online/backend/zu_playfab.h"
#include "online/match/zu_photon.h"

namespace kelvara {

/// The services beyond this device.
// TODO(online): the social sign-in, the match client and `init`.
class zu_mobile : public component {
 public:
  zu_playfab* playfab = nullptr;
  zu_photon* photon = nullptr;
};

}  // namespace kelvara
