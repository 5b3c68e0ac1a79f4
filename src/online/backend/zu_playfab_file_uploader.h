#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "online/backend/zu_playfab_error.h"

namespace kelvara {

/// Uploads one file to an entity's files: initiate, PUT, finalize. A failure aborts the open
/// upload; a first initiate that failed for another reason than a pending operation is tried once
/// more. The callback is told exactly once per flow.
class zu_playfab_file_uploader {
 public:
  /// Null when the game plays offline: every upload then fails at once.
  zu_playfab_file_uploader(services::backend_service* backend,
                           std::function<void(zu_playfab_upload_result)> upload_callback);
  virtual ~zu_playfab_file_uploader() = default;

  /// False, with nothing sent, while a flow runs.
  bool upload(protocol::entity_key target_entity, std::string file_name, engine::bytes file_data);

  virtual void playfab_unexpected_error(const std::string& what);
  virtual void playfab_error_HANDLER(const services::service_error& error_result);

  std::function<void(zu_playfab_upload_result)> upload_callback;
  bool waiting_for_callback() const { return _waiting_for_callback; }
  bool has_retried_once() const { return _has_retried_once; }
  const std::string& current_pending_api_call_id() const { return _current_pending_api_call_id; }

 private:
  void send_initiate();
  void simple_put(const protocol::initiate_uploads_result& answer);
  void finalize_upload();
  void abort_upload(services::service_error invoking_error);
  void on_success(engine::date_time update_time);
  void on_error(const std::string& error_to_log, std::string error_message,
                std::optional<services::service_error> error_result);
  protocol::file_names_request names_request() const;

  services::backend_service* backend;
  bool _waiting_for_callback = false;
  bool _has_retried_once = false;
  std::string _current_pending_api_call_id;
  protocol::entity_key target_entity;
  std::string file_name;
  engine::bytes file_data;
  std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

}  // namespace kelvara
