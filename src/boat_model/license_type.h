#pragma once

namespace kelvara {

/// The kinds of racing licence. The values are saved; only the eight drag licences are raced.
enum class license_type {
  drag_PWC_unlimited,
  drag_ELM_unlimited,
  drag_PRO_unlimited,
  drag_SX_unlimited,
  drag_PWC_classified,
  drag_ELM_classified,
  drag_PRO_classified,
  drag_SX_classified,
  jetsprint_grpA_unlimited,
  jetsprint_super_unlimited,
  jetsprint_grpA_classified,
  jetsprint_super_classified,
  circuit_inshore_modified_unlimited,
  circuit_inshore_pro_unlimited,
  circuit_inshore_modified_classified,
  circuit_inshore_pro_classified,
  circuit_outshore_modified_unlimited,
  circuit_outshore_pro_unlimited,
  circuit_outshore_modified_classified,
  circuit_outshore_pro_classified,
  circuit_unlimited_hydro,
};

}  // namespace kelvara
