/*
 * Drives one file upload as a chain of asynchronous backend calls: initiate, PUT, finalize, with
 * an abort after a failure. _current_pending_api_call_id records the step in flight, and
 * playfab_error_HANDLER reads it to choose between aborting and reporting, so a step sets it
 * before it sends. abort_upload then either restarts the flow or hands the error that led to it
 * back to the handler, which by then reports it. Target, name and data stay in members because
 * later steps and the retry need them. on_success and on_error end a flow.
 */
#include "online/backend/zu_playfab_file_uploader.h"

#include <cmath>

#include "engine/core/log.h"
#include "online/backend/zu_playfab.h"

namespace kelvara {
namespace {

constexpr const char* flow_id = "playfab_upload_flow";
using api = zu_playfab::zu_playfab_api_id;

// Gives a fault that the flow itself finds in an answer the same shape as a service error, so both
// go through playfab_error_HANDLER. The code field keeps its default.
services::service_error flow_error(std::string message, const char* endpoint) {
  services::service_error error;
  error.error = endpoint;
  error.message = std::move(message);
  return error;
}

/// A reply that does nothing once its uploader is gone.
template <typename Reply>
auto guarded(const std::shared_ptr<const int>& alive, Reply reply) {
  // The reply holds the token weakly. A strong reference would keep the token alive as long as the
  // reply, and expired() would never turn true.
  return
      [alive = std::weak_ptr<const int>(alive), reply = std::move(reply)](auto&&... args) mutable {
        if (!alive.expired()) {
          reply(std::forward<decltype(args)>(args)...);
        }
      };
}

}  // namespace

zu_playfab_file_uploader::zu_playfab_file_uploader(
    services::backend_service* service, std::function<void(zu_playfab_upload_result)> done)
    : upload_callback(std::move(done)), backend(service) {}

bool zu_playfab_file_uploader::upload(protocol::entity_key target, std::string name,
                                      engine::bytes data) {
  if (_waiting_for_callback) {
    return false;
  }
  _waiting_for_callback = true;
  target_entity = std::move(target);
  file_name = std::move(name);
  file_data = std::move(data);
  if (backend == nullptr) {
    // The callback has already been told when upload returns true here, because no request is
    // involved.
    playfab_unexpected_error("The game is offline");
    return true;
  }
  send_initiate();
  return true;
}

protocol::file_names_request zu_playfab_file_uploader::names_request() const {
  return {target_entity, {file_name}};
}

void zu_playfab_file_uploader::send_initiate() {
  _current_pending_api_call_id = api::INITIATE_UPLOADS;
  backend->initiate_file_uploads(names_request(), guarded(alive, [this](auto answer, auto error) {
                                   if (error) {
                                     playfab_error_HANDLER(*error);
                                   } else {
                                     simple_put(*answer);
                                   }
                                 }));
}

void zu_playfab_file_uploader::simple_put(const protocol::initiate_uploads_result& answer) {
  if (answer.upload_details.empty()) {
    // The step is still INITIATE_UPLOADS, so an answer without an address can also lead to the
    // retry.
    playfab_error_HANDLER(flow_error("The answer held no upload address.", api::INITIATE_UPLOADS));
    return;
  }
  _current_pending_api_call_id = api::SIMPLE_PUT_CALL;
  backend->http_put(answer.upload_details.front().upload_url, file_data,
                    guarded(alive, [this](auto, auto error) {
                      if (error) {
                        // The server's code and words stay with the error, for the player.
                        playfab_error_HANDLER(*error);
                      } else {
                        finalize_upload();
                      }
                    }));
}

void zu_playfab_file_uploader::finalize_upload() {
  _current_pending_api_call_id = api::FINALIZE_UPLOADS;
  backend->finalize_file_uploads(names_request(), guarded(alive, [this](auto answer, auto error) {
                                   if (error) {
                                     playfab_error_HANDLER(*error);
                                     return;
                                   }
                                   const auto stored = answer->metadata.find(file_name);
                                   if (stored == answer->metadata.end()) {
                                     playfab_error_HANDLER(flow_error(
                                         "The callback did not contain an entry for the target "
                                         "filename of '" +
                                             file_name + "'. This was unexpected.",
                                         api::FINALIZE_UPLOADS));
                                     return;
                                   }
                                   // last_modified is divided by 1000 as a double to get seconds,
                                   // which keeps the fraction: 1500 becomes 1.5.
                                   on_success(engine::date_time::from_unix_seconds(
                                       static_cast<double>(stored->second.last_modified) / 1000));
                                 }));
}

void zu_playfab_file_uploader::playfab_error_HANDLER(const services::service_error& error_result) {
  if (_current_pending_api_call_id == api::INITIATE_UPLOADS) {
    // _has_retried_once is left as it is, so a first failed initiate can be retried after the
    // abort.
    abort_upload(error_result);
  } else if (_current_pending_api_call_id == api::SIMPLE_PUT_CALL ||
             _current_pending_api_call_id == api::FINALIZE_UPLOADS) {
    // Marks the retry as used: after the abort, a failed PUT or finalize is reported and the flow
    // does not start again.
    _has_retried_once = true;
    abort_upload(error_result);
  } else {
    // Reached while the step is ABORT_UPLOADS, which is what stops an abort from setting off
    // another abort.
    const std::string report = error_result.report();
    on_error("PlayFabError: Call 'playfab_upload_flow' has returned error: '" + report + "'",
             report, error_result);
  }
}

void zu_playfab_file_uploader::abort_upload(services::service_error invoking_error) {
  _current_pending_api_call_id = api::ABORT_UPLOADS;
  backend->abort_file_uploads(
      names_request(),
      guarded(alive, [this, invoking_error = std::move(invoking_error)](auto, auto error) {
        if (error) {
          // Reports the abort's own error; the one that led to the abort is dropped.
          playfab_error_HANDLER(*error);
          return;
        }
        // The step is ABORT_UPLOADS by now, so passing invoking_error to the handler reports it
        // and ends the flow.
        if (_has_retried_once ||
            invoking_error.code == protocol::error_code::entity_file_operation_pending) {
          playfab_error_HANDLER(invoking_error);
          return;
        }
        // The one retry.
        _has_retried_once = true;
        // upload returns false while this is set, so it has to be cleared first. The members are
        // passed as copies, since upload takes its arguments by value and moves them back in.
        _waiting_for_callback = false;
        upload(target_entity, file_name, file_data);
      }));
}

void zu_playfab_file_uploader::playfab_unexpected_error(const std::string& what) {
  on_error("PlayFabError: Call 'playfab_upload_flow' has returned error: '" + what + ".'", what,
           std::nullopt);
}

void zu_playfab_file_uploader::on_success(engine::date_time update_time) {
  // Both flags are reset before the callback runs, so the callback can start the next upload from
  // inside itself.
  _waiting_for_callback = false;
  _has_retried_once = false;
  if (upload_callback) {
    upload_callback(zu_playfab_upload_result(true, flow_id, update_time, {}, std::nullopt));
  }
}

void zu_playfab_file_uploader::on_error(const std::string& error_to_log, std::string error_message,
                                        std::optional<services::service_error> error_result) {
  _waiting_for_callback = false;
  _has_retried_once = false;
  log_call_failure(error_result, error_to_log);
  if (upload_callback) {
    upload_callback(zu_playfab_upload_result(false, flow_id, std::nullopt, std::move(error_message),
                                             std::move(error_result)));
  }
}

}  // namespace kelvara
