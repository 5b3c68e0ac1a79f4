#pragma once

#include "framework/prelude.h"

namespace kelvara {

/// A component that the scene has exactly one of, reached as `Manager::instance`.
template <typename Manager>
class singleton : public component {
 public:
  static inline Manager* instance = nullptr;

  ~singleton() override { instance = nullptr; }
  void on_attach() override { instance = static_cast<Manager*>(this); }
};

}  // namespace kelvara
