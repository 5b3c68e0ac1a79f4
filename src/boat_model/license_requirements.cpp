/*
 * Answers what a licence asks of an engine from a table that is built on the first request. The
 * table holds the classified licences and the unlimited hydro. A type without an entry, which
 * means the `_unlimited` ones, gets one shared answer with empty lists. The text for the player
 * and the lists are written out separately and neither is derived from the other, so a changed
 * rule has to be edited in both. Hull rules stand in the text alone, as the structure has no list
 * for them.
 */
#include "boat_model/license_requirements.h"

#include <map>

namespace kelvara {
namespace {

std::map<license_type, license_requirements> make_rule_book() {
  // The second string is a brand, and it means something only together with its bundle: "viper" is
  // the V8 under `engine_configuration` but gasoline under `engine_fuel`.
  const part_id v6{"engine_configuration", "oem"};
  const part_id v8{"engine_configuration", "viper"};
  const part_id v6_big{"engine_configuration", "excelsior"};
  const part_id v8_big{"engine_configuration", "angel"};
  const part_id v12{"engine_configuration", "devil"};
  const part_id turboshaft{"engine_configuration", "cyber"};
  const part_id gasoline{"engine_fuel", "viper"};
  const part_id methanol{"engine_fuel", "excelsior"};
  const part_id nitro{"engine_fuel", "devil"};
  // Restrictions name a bundle without a brand, so an entry covers the bundle in all its brands.
  const std::string blower = "engine_part_intake_supercharger";
  const std::string turbo = "engine_part_intake_turbo_single";
  const std::string twin_turbo = "engine_part_intake_turbo_twin";
  const std::string compound = "engine_part_intake_turbo_supercharger";
  const std::string nitrous = "engine_nos";

  using enum license_type;
  // The values fill `license_requirements` by position: text, forbidden bundles, engines, fuels.
  // The last two lists have the same type, so swapping them would still compile. For example,
  // `drag_ELM_classified` forbids `engine_nos`, wants the "viper" configuration and takes only the
  // "viper" fuel, while an empty second list forbids nothing.
  return {
      {drag_PWC_classified,
       {"- Drag hulls only\n- V6 blocks only\n- Blowers allowed\n- Leaded Gasoline required\n",
        {turbo, compound, twin_turbo, nitrous},
        {v6},
        {gasoline}}},
      {drag_ELM_classified,
       {"- Drag hulls only\n- V8 blocks only\n"
        "- Blowers and turbos allowed\n- Leaded Gasoline required\n",
        {nitrous},
        {v8},
        {gasoline}}},
      {drag_PRO_classified,
       {"- Drag hulls only\n- Large V6 blocks only\n"
        "- Blowers, turbos, and nos allowed\n- Methanol required\n",
        {},
        {v6_big},
        {methanol}}},
      {drag_SX_classified,
       {"- Drag hulls only\n- Large V8 blocks only\n"
        "- Blowers, turbos, and nos allowed\n- Nitro required\n",
        {},
        {v8_big},
        {nitro}}},
      {jetsprint_grpA_classified,
       {"- Jetsprint hulls only\n- V6 or V8 blocks only\n"
        "- Naturally aspirated (no forced induction)\n- Leaded Gasoline required\n",
        {blower, turbo, compound, twin_turbo, nitrous},
        {v6, v8},
        {gasoline}}},
      {jetsprint_super_classified,
       {"- Jetsprint hulls only\n- Large V6 or V8 blocks only\n"
        "- Blowers, turbos, and nos allowed\n- Any fuel type allowed\n",
        {},
        {v6_big, v8_big},
        {gasoline, methanol, nitro}}},
      {circuit_inshore_modified_classified,
       {"- Inshore hulls only\n- V6 or V8 blocks only\n"
        "- Blowers and turbos allowed\n- Leaded Gasoline required\n",
        {blower, turbo, compound, twin_turbo},
        {v6, v8},
        {gasoline}}},
      {circuit_inshore_pro_classified,
       {"- Inshore hulls only\n- Large V6 or V8 blocks only\n"
        "- Blowers, turbos, and nos allowed\n- Nitro or Methanol required\n",
        {},
        {v6_big, v8_big},
        {methanol, nitro}}},
      {circuit_outshore_modified_classified,
       {"- Offshore hulls only\n- V6 or V8 blocks only\n"
        "- Blowers and turbos allowed\n- Leaded Gasoline required\n",
        {nitrous},
        {v6, v8},
        {gasoline}}},
      {circuit_outshore_pro_classified,
       {"- Offshore hulls only\n- Large V6 or V8 blocks only\n"
        "- Blowers, turbos, and nos allowed\n- Any fuel type allowed\n",
        {},
        {v6_big, v8_big},
        {gasoline, methanol, nitro}}},
      {circuit_unlimited_hydro,
       {"- Offshore hulls only\n- V12 or turboshaft engines only\n"
        "- All parts are allowed\n- All fuel types allowed\n",
        {},
        {v12, turboshaft},
        {gasoline, methanol, nitro}}},
  };
}

}  // namespace

// Both statics are built once and live until the program ends, so callers may keep the reference.
// `drag_PWC_unlimited`, for one, has no entry and yields `anything_goes`.
const license_requirements& requirements_of(license_type type) {
  static const auto rule_book = make_rule_book();
  static const license_requirements anything_goes{
      "- Anything goes! Any hull, fuel type, engine size, and parts are allowed.", {}, {}, {}};
  const auto found = rule_book.find(type);
  // Both choices are const objects of the same type, so the expression makes no temporary copy
  // that the returned reference could outlive.
  return found == rule_book.end() ? anything_goes : found->second;
}

}  // namespace kelvara
