/*
 * Posts one fixed sample time to the backend at each successful sign-in and logs the outcome,
 * which exercises the path from packing a statistic to the server's answer.
 */
#include "online/statistics/test_stat_update.h"

#include "online/backend/zu_playfab.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {
namespace {

/// Seconds; a plausible quarter-mile time.
constexpr float made_up_time = 14.67f;

}  // namespace

void test_stat_update::on_start() {
  if (playfab == nullptr) {
    return;
  }
  playfab->EVENT_playfab_login_success.listen([this] {
    playfab->update_single_statistic(
        kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, made_up_time),
        [](auto, auto error) {
          if (!error) {
            log::message("Playfab stat update succeeded!");
          } else if (error->playfab_error) {
            log_call_failure(*error,
                             "Playfab Statistic Update Error: " + error->playfab_error->report());
          } else {
            // Without a `playfab_error` there is no backend report to print, so the error's own
            // message is logged.
            log::error("Playfab Statistic Update Error: {}", error->error_message);
          }
        });
  });
}

}  // namespace kelvara
