/*
 * Fills in the boot screen, then closes it from a routine that waits half a second, then for
 * game_started, then another half. Until something sets that flag, the screen stays up.
 */
#include "framework/loading.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/ui/widgets/label.h"
#include "framework/version.h"

namespace kelvara {
namespace {

constexpr float pause_seconds = 0.5f;

}  // namespace

void loading::on_start() {
  text->set_text(engine::random().pick(tips));
  version->set_text(fmt::format("v{}", app_version_text));
  start(LoadSceneAsync());
}

routine loading::LoadSceneAsync() {
  co_await seconds(pause_seconds);
  co_await until([this] { return game_started; });
  co_await seconds(pause_seconds);
  anim->restart("close");
}

}  // namespace kelvara
