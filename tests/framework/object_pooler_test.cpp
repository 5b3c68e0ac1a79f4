/*
 * Checks how an object pool deals out its instances: which ones count as free, in what order they
 * go and how the pool grows when all are taken. Each test sets the pool's options, allocates it
 * under the shelf and then compares the indexes handed out.
 */
#include "framework/pools/object_pooler.h"

#include <gmock/gmock.h>

#include "engine/core/world.h"

namespace kelvara {
namespace {

using ::testing::ElementsAre;

// Marks a null result in the lists, as real indexes start at 0.
constexpr int none = -1;

struct pools : ::testing::Test {
  engine::world world;
  scene_object& shelf = world.root().add_child("shelf", {5, 0, 0});
  objectPooler& buoys = world.root().add_child("buoy").add<objectPooler>(
      3, [](scene_object& instance) { instance.add_child("flag"); });

  /// The indexes of the next `count` instances handed out.
  std::vector<int> take(int count, bool activate = true) {
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i) {
      const scene_object* instance = buoys.GetPooledObject(activate);
      indexes.push_back(instance != nullptr ? instance->get<objectPooler>()->index : none);
    }
    return indexes;
  }
};

TEST_F(pools, an_instance_is_free_once_it_is_switched_off_and_unlocked) {
  buoys.allocate(shelf);
  shelf.set_active(false);  // Hidden with its parent is not the same as given back.
  EXPECT_THAT(take(4), ElementsAre(0, 1, 2, none));

  buoys.pool[0]->locked = true;
  buoys.pool[0]->object().set_active(false);
  buoys.pool[2]->object().set_active(false);
  // Number 0 is off but locked and 1 is still on, which leaves only 2.
  EXPECT_THAT(take(2), ElementsAre(2, none));
  buoys.pool[0]->locked = false;
  EXPECT_THAT(take(1), ElementsAre(0));
}

TEST_F(pools, a_permanent_pool_deals_all_but_its_last_in_order_and_then_searches) {
  buoys.permanant_pool = true;
  buoys.allocate(shelf);
  EXPECT_THAT(take(3, false), ElementsAre(0, 1, 0));
  // The third request found 0 by searching and switched it on, although `false` was passed; 1,
  // dealt in order, stayed off.
  EXPECT_TRUE(buoys.pool[0]->object().active_self());
  EXPECT_FALSE(buoys.pool[1]->object().active_self());
}

TEST_F(pools, an_instance_made_on_demand_is_like_those_made_up_front) {
  buoys.shouldExpand = true;
  buoys.allocate(shelf);
  ASSERT_THAT(take(5), ElementsAre(0, 1, 2, 3, 4));

  const scene_object& added = buoys.pool.back()->object();
  EXPECT_EQ(added.parent(), &shelf);
  EXPECT_EQ(added.position(), shelf.position());
  EXPECT_TRUE(added.at("flag").active_in_hierarchy());
}

}  // namespace
}  // namespace kelvara
