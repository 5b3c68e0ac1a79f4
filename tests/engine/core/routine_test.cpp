/*
 * Starts coroutines on a component and steps the world to see when they go on, in what order, and
 * what ends them. The routines leave words in notes as they pass each point, so a test reads the
 * order of events from one list. A last test checks that an event can be changed and raised again
 * by its own listeners.
 */
#include <gmock/gmock.h>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::run_for;
using ::testing::ElementsAre;

struct routine_test : ::testing::Test {
  // Both parameters are taken by value, because they live on in the coroutine while a reference
  // could outlast what it names.
  routine note_after(routine_wait wait, std::string word) {
    co_await wait;
    notes.push_back(word);
  }

  routine nested() {
    notes.emplace_back("outer");
    routine inner = note_after(next_frame(), "inner");
    co_await inner;
    notes.emplace_back("back");
  }

  // The first wait lets start() return before act runs, so act can use the handle that start()
  // gave. "same step" shows that an ended routine still runs on to its next wait, and "next step"
  // must then never come.
  routine act_then_wait(std::function<void()> act) {
    co_await next_frame();
    act();
    notes.emplace_back("same step");
    co_await next_frame();
    notes.emplace_back("next step");
  }

  std::vector<std::string> notes;
  engine::world world;
  // The owner sits below a parent so that a test can switch it off from above.
  scene_object& object = world.root().add_child("parent").add_child("owner");
  component& owner = object.add<component>();
};

TEST_F(routine_test, the_first_step_runs_in_the_caller_and_one_routine_can_await_another) {
  const routine_handle handle = owner.start(nested());
  EXPECT_THAT(notes, ElementsAre("outer"));
  EXPECT_TRUE(handle.running());

  // One step is enough for both: the inner routine ends and the outer one goes on within the same
  // frame.
  world.step(0.01f);
  EXPECT_THAT(notes, ElementsAre("outer", "inner", "back"));
  EXPECT_FALSE(handle.running());
}

TEST_F(routine_test, waits_end_in_the_order_of_the_frame) {
  // The starts are in another order than the notes expected, so the order must come from the
  // phases of the frame. A condition that already holds comes first of all.
  owner.start(note_after(end_of_frame(), "end"));
  owner.start(note_after(next_frame(), "frame"));
  owner.start(note_after(fixed_step(), "fixed"));
  owner.start(note_after(until([] { return true; }), "at once"));
  world.step(0.01f);
  EXPECT_THAT(notes, ElementsAre("at once", "fixed", "frame", "end"));
}

TEST_F(routine_test, a_pause_holds_game_time_but_not_real_time) {
  world.clock.time_scale = 0;
  owner.start(note_after(seconds(0.5f), "game"));
  owner.start(note_after(real_seconds(0.5f), "real"));
  run_for(1);
  EXPECT_THAT(notes, ElementsAre("real"));

  world.clock.time_scale = 1;
  // The pause has used up none of the game wait: 0.45 seconds are not enough, and 0.55 are.
  run_for(0.45f);
  EXPECT_THAT(notes, ElementsAre("real"));
  run_for(0.1f);
  EXPECT_THAT(notes, ElementsAre("real", "game"));
}

TEST_F(routine_test, a_routine_can_end_itself_in_every_way) {
  routine_handle self;
  const std::function<void()> endings[] = {
      [&] { self.stop(); },
      [&] { owner.stop_all_routines(); },
      [&] {
        // Switching the parent straight back on must not revive the routine.
        object.parent()->set_active(false);
        object.parent()->set_active(true);
      },
      [&] { object.destroy(); },
  };
  for (const auto& ending : endings) {
    notes.clear();
    self = owner.start(act_then_wait(ending));
    run_for(0.1f);
    EXPECT_THAT(notes, ElementsAre("same step"));
  }
}

TEST_F(routine_test, an_inactive_object_starts_nothing) {
  const log::capture lines;
  object.set_active(false);
  // The body must not even begin, or "outer" would be noted; the caller gets a handle that is not
  // running, and one warning is logged.
  EXPECT_FALSE(owner.start(nested()).running());
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(lines.warnings.size(), 1U);
}

TEST_F(routine_test, an_exception_reaches_whoever_steps_the_world) {
  // The throw lies behind the first wait, so it leaves through step() and not through start().
  owner.start(act_then_wait([] { throw std::runtime_error{"broken"}; }));
  EXPECT_THROW(world.step(0.01f), std::runtime_error);
}

TEST(event_test, listeners_may_raise_add_and_remove_while_it_is_raised) {
  event<int> raised;
  std::vector<int> heard;
  listener_id doomed = 0;
  raised.listen([&](int depth) {
    heard.push_back(depth);
    if (depth == 0) {
      raised.remove(doomed);
      raised.listen([&](int later) { heard.push_back(100 + later); });
      raised.raise(1);
    }
  });
  // The first listener captures doomed by reference, so it sees this id although it was added
  // earlier.
  doomed = raised.listen([&](int) { heard.push_back(-1); });

  raised.raise(0);
  // The outer raise notes 0 and removes the second listener before its turn, so no -1 appears. The
  // inner raise notes 1 and reaches the new listener, which notes 101. The outer raise skips that
  // listener, as it was added midway, so there is no 100.
  EXPECT_THAT(heard, ElementsAre(0, 1, 101));
}

}  // namespace
}  // namespace kelvara::engine
