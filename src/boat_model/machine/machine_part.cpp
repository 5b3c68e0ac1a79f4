/*
 * Switches a pooled scene object off and reparents it to the `original_root` that its own
 * `objectPooler` component records, so the instance must carry that component.
 */
#include "boat_model/machine/machine_part.h"

#include "framework/pools/object_pooler.h"

namespace kelvara {

void return_to_pool(scene_object& instance) {
  instance.set_active(false);
  instance.attach_to(*instance.get<objectPooler>()->original_root);
}

}  // namespace kelvara
