#pragma once

namespace kelvara {

/// An engine's cylinder layout and size.
enum class engine_type { i4, i6, v6, v8, v6_big, v8_big };

}  // namespace kelvara
