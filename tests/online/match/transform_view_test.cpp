#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "online/match/photon_transform_view.h"

namespace kelvara {
namespace {

/// An owner's view and a receiver's, each with a target of its own.
class transform_view_test : public ::testing::Test {
 protected:
  transform_view_test() {
    owner.is_mine = true;
    owner.target = &owner_boat;
    receiver.target = &receiver_boat;
    world.settle();
  }

  bytes tick() {
    bytes out;
    owner.write(out);
    return out;
  }

  engine::world world;
  scene_object& owner_boat = world.root().add_child("owner boat");
  scene_object& receiver_boat = world.root().add_child("receiver boat");
  PhotonTransformViewTarget& owner =
      world.root().add_child("owner").add<PhotonTransformViewTarget>();
  PhotonTransformViewTarget& receiver =
      world.root().add_child("receiver").add<PhotonTransformViewTarget>();
};

TEST_F(transform_view_test, the_first_pose_snaps_and_later_ones_glide_ahead_by_the_lag) {
  owner.m_StoredPosition = vec3{0};
  owner_boat.set_position({10, 0, 0});
  owner_boat.set_rotation(engine::from_euler({0, 30, 0}));
  ASSERT_TRUE(receiver.read(tick(), 0.5f));
  EXPECT_EQ(receiver_boat.position(), vec3(10, 0, 0));
  EXPECT_EQ(receiver.m_Distance, 0);
  EXPECT_EQ(receiver.m_Angle, 0);
  EXPECT_NEAR(glm::dot(receiver_boat.rotation(), owner_boat.rotation()), 1, 1e-5f);

  // One metre on since the last tick, received 0.2 s after it was sent.
  owner_boat.set_position({11, 0, 0});
  ASSERT_TRUE(receiver.read(tick(), 0.2f));
  EXPECT_NEAR(receiver.m_NetworkPosition.x, 11.2f, 1e-5f);
  EXPECT_NEAR(receiver.m_Distance, 1.2f, 1e-5f);
  // The gap closes in ten frames, whatever their length.
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_LT(receiver_boat.position().x, 11.2f - 1e-4f);
    receiver.on_update();
  }
  EXPECT_NEAR(receiver_boat.position().x, 11.2f, 1e-4f);
}

TEST_F(transform_view_test, without_a_target_or_with_a_bad_pose_nothing_moves) {
  owner.target = nullptr;
  EXPECT_TRUE(tick().empty());
  owner.target = &owner_boat;
  owner_boat.set_position({3, 0, 0});
  bytes good = tick();
  // Without scale on either side, no scale travels: position, movement and rotation alone.
  EXPECT_EQ(good.size(), (3 + 3 + 4) * sizeof(float));

  receiver.target = nullptr;
  EXPECT_TRUE(receiver.read(good, 0));
  receiver.target = &receiver_boat;
  EXPECT_EQ(receiver_boat.position(), vec3(0));

  bytes short_tick(good.begin(), good.end() - 1);
  bytes unreal = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(unreal.data(), &nan, sizeof nan);
  for (const bytes& bad : {short_tick, unreal}) {
    EXPECT_FALSE(receiver.read(bad, 0));
    EXPECT_EQ(receiver_boat.position(), vec3(0));
    EXPECT_TRUE(receiver.m_firstTake);
  }
}

}  // namespace
}  // namespace kelvara
