/*
 * Converts backend records to JSON text and back from a single list of member names per record.
 * `to_json` has `write_value` build a JSON tree and dumps it; `from_json` parses the text and has
 * `read_value` fill a fresh record. Both recurse through optionals, maps, lists and nested
 * records, and for a record they hand `describe` a visitor, `writer` or `reader`, which is called
 * once per member. A misfit at any depth throws `malformed`, which `from_json` turns into an empty
 * result, so callers see a whole record or none. A new record needs a branch in `describe`, and a
 * line in the list at the end if it is converted on its own.
 */
#include <nlohmann/json.hpp>

#include "protocol/backend.h"

namespace kelvara::protocol {
namespace {

using json = nlohmann::json;

/// A request and its answer that carry the same members share one description.
template <typename R, typename... Records>
concept one_of = (std::same_as<R, Records> || ...);

/// A record's members, in one list for both the writer and the reader.
template <typename Visitor>
void describe(Visitor& v, auto& r) {
  using R = std::remove_const_t<std::remove_reference_t<decltype(r)>>;
  // `R` has its const stripped, so the const record being written and the mutable one being read
  // select the same branch.
  if constexpr (std::same_as<R, error_reply>) {
    v("code", r.code);
    v("error", r.error);
    v("message", r.message);
  } else if constexpr (std::same_as<R, entity_key>) {
    v("Id", r.id);
    v("Type", r.type);
  } else if constexpr (std::same_as<R, info_request>) {
    // The quoted names are what travels and need not resemble the C++ fields: renaming a field
    // leaves the JSON unchanged, while editing a string changes the format in both directions.
    v("GetUserInventory", r.inventory);
    v("GetUserAccountInfo", r.account_info);
    v("GetPlayerProfile", r.profile);
    v("GetPlayerStatistics", r.statistics);
    v("GetTitleData", r.title_data);
  } else if constexpr (std::same_as<R, device_login_request>) {
    v("AndroidDevice", r.device_model);
    v("AndroidDeviceId", r.device_id);
    v("DeviceSecret", r.device_secret);
    v("CreateAccount", r.create_account);
    v("InfoRequestParameters", r.info);
  } else if constexpr (std::same_as<R, social_login_request>) {
    v("AccessToken", r.access_token);
    v("CreateAccount", r.create_account);
    v("InfoRequestParameters", r.info);
  } else if constexpr (std::same_as<R, link_device_request>) {
    v("AndroidDeviceId", r.device_id);
    v("DeviceSecret", r.device_secret);
    v("ForceLink", r.force_link);
  } else if constexpr (std::same_as<R, link_social_request>) {
    v("AccessToken", r.access_token);
    v("ForceLink", r.force_link);
  } else if constexpr (std::same_as<R, social_sign_in_request>) {
    v("Name", r.name);
    v("Passphrase", r.passphrase);
    v("Create", r.create);
  } else if constexpr (std::same_as<R, social_sign_in_result>) {
    v("UserId", r.user_id);
    v("AccessToken", r.access_token);
    v("Expires", r.expires);
  } else if constexpr (std::same_as<R, account_info>) {
    v("PlayerId", r.player_id);
    v("SocialId", r.social_id);
    v("AndroidDeviceId", r.android_device_id);
    v("IosDeviceId", r.ios_device_id);
    v("CustomId", r.custom_id);
  } else if constexpr (std::same_as<R, player_profile>) {
    v("PlayerId", r.player_id);
    v("DisplayName", r.display_name);
  } else if constexpr (std::same_as<R, item_instance>) {
    v("ItemId", r.item_id);
    v("ItemInstanceId", r.item_instance_id);
    v("RemainingUses", r.remaining_uses);
  } else if constexpr (std::same_as<R, statistic_value>) {
    v("StatisticName", r.statistic_name);
    v("Value", r.value);
    v("Version", r.version);
  } else if constexpr (std::same_as<R, login_payload>) {
    v("AccountInfo", r.account);
    v("PlayerProfile", r.profile);
    v("UserInventory", r.inventory);
    v("PlayerStatistics", r.statistics);
    v("TitleData", r.title_data);
  } else if constexpr (std::same_as<R, login_result>) {
    v("PlayerId", r.player_id);
    v("SessionTicket", r.session_ticket);
    v("EntityKey", r.entity);
    v("SessionExpires", r.session_expires);
    v("NewlyCreated", r.newly_created);
    // Members that are records themselves come back into `describe` through `write_value` or
    // `read_value`, so this one appears as a nested object.
    v("InfoResultPayload", r.payload);
  } else if constexpr (std::same_as<R, empty_result>) {
  } else if constexpr (one_of<R, update_display_name_request, update_display_name_result>) {
    // One branch serves both types because each carries just this member; if either gains another,
    // it needs a branch of its own.
    v("DisplayName", r.display_name);
  } else if constexpr (std::same_as<R, inventory_result>) {
    v("Inventory", r.inventory);
  } else if constexpr (std::same_as<R, consume_item_request>) {
    v("ItemInstanceId", r.item_instance_id);
    v("ConsumeCount", r.consume_count);
  } else if constexpr (std::same_as<R, consume_item_result>) {
    v("ItemInstanceId", r.item_instance_id);
    v("RemainingUses", r.remaining_uses);
  } else if constexpr (std::same_as<R, statistic_update>) {
    v("StatisticName", r.statistic_name);
    v("Value", r.value);
  } else if constexpr (std::same_as<R, update_statistics_request>) {
    v("Statistics", r.statistics);
  } else if constexpr (std::same_as<R, leaderboard_request>) {
    v("StatisticName", r.statistic_name);
    v("StartPosition", r.start_position);
    v("MaxResultsCount", r.max_results_count);
  } else if constexpr (std::same_as<R, leaderboard_around_player_request>) {
    v("StatisticName", r.statistic_name);
    v("PlayerId", r.player_id);
    v("MaxResultsCount", r.max_results_count);
  } else if constexpr (std::same_as<R, leaderboard_row>) {
    v("PlayerId", r.player_id);
    v("DisplayName", r.display_name);
    v("StatValue", r.stat_value);
    v("Position", r.position);
  } else if constexpr (std::same_as<R, leaderboard_result>) {
    v("Leaderboard", r.leaderboard);
    v("Version", r.version);
    v("NextReset", r.next_reset);
  } else if constexpr (std::same_as<R, time_result>) {
    v("Time", r.time);
  } else if constexpr (std::same_as<R, title_players_request>) {
    v("MasterPlayerAccountIds", r.master_player_account_ids);
  } else if constexpr (std::same_as<R, title_players_result>) {
    v("TitlePlayerAccounts", r.title_player_accounts);
  } else if constexpr (std::same_as<R, files_request>) {
    v("Entity", r.entity);
  } else if constexpr (std::same_as<R, file_names_request>) {
    v("Entity", r.entity);
    v("FileNames", r.file_names);
  } else if constexpr (std::same_as<R, file_metadata>) {
    v("FileName", r.file_name);
    v("DownloadUrl", r.download_url);
    v("LastModified", r.last_modified);
    v("Size", r.size);
  } else if constexpr (std::same_as<R, files_result>) {
    v("Entity", r.entity);
    v("Metadata", r.metadata);
  } else if constexpr (std::same_as<R, upload_detail>) {
    v("FileName", r.file_name);
    v("UploadUrl", r.upload_url);
  } else if constexpr (std::same_as<R, initiate_uploads_result>) {
    v("Entity", r.entity);
    v("UploadDetails", r.upload_details);
  } else if constexpr (std::same_as<R, policy_statement>) {
    v("Action", r.action);
    v("Effect", r.effect);
    v("Principal", r.principal);
    v("Resource", r.resource);
  } else if constexpr (std::same_as<R, profile_policy_request>) {
    v("Entity", r.entity);
    v("Statements", r.statements);
  } else if constexpr (std::same_as<R, execute_function_request>) {
    v("FunctionName", r.function_name);
    v("FunctionParameter", r.function_parameter);
    v("GeneratePlayStreamEvent", r.generate_play_stream_event);
    v("SpecificRevision", r.specific_revision);
  } else if constexpr (std::same_as<R, script_error>) {
    v("Error", r.error);
    v("Message", r.message);
    v("StackTrace", r.stack_trace);
  } else if constexpr (std::same_as<R, execute_function_result>) {
    v("FunctionName", r.function_name);
    v("FunctionResult", r.function_result);
    v("Error", r.error);
  } else {
    // The condition depends on `R`, so it is evaluated only when this branch is instantiated. A
    // plain `false` could be rejected by compilers even if every record in use had a branch.
    static_assert(sizeof(R) == 0, "a record without a description");
  }
}

// Tells the visitors which members may be absent: only a `std::optional` may, and any other type
// is required.
template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};

template <typename T>
concept record = std::is_class_v<T> && !std::same_as<T, std::string>;

// Declared ahead because the recursion is mutual: `writer` calls `write_value` for each member,
// and `write_value` creates a `writer` for each record.
json write_value(const auto& value);

// Puts each member into `out`, which it only refers to, so the object must outlive the visitor.
// The object keeps its keys sorted, so the order in `describe` does not show in the text: a
// leaderboard request comes out as MaxResultsCount, StartPosition, StatisticName.
struct writer {
  json& out;

  void operator()(const char* name, const auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (is_optional<T>::value) {
      // An empty optional leaves its member out altogether rather than writing null.
      if (value) {
        out[name] = write_value(*value);
      }
    } else {
      out[name] = write_value(value);
    }
  }
};

// The order of the tests matters. A string also has `begin()` and would otherwise become an array
// of numbers; a map also satisfies the plain `begin()` test, so it is picked out first by the
// `second` of its elements. What remains is taken for a record.
json write_value(const auto& value) {
  using T = std::remove_cvref_t<decltype(value)>;
  if constexpr (std::same_as<T, std::string> || std::is_arithmetic_v<T>) {
    return value;
  } else if constexpr (requires { value.begin()->second; }) {
    json object = json::object();
    for (const auto& [key, item] : value) {
      object[key] = write_value(item);
    }
    return object;
  } else if constexpr (requires { value.begin(); }) {
    json array = json::array();
    for (const auto& item : value) {
      array.push_back(write_value(item));
    }
    return array;
  } else {
    // Starts as an explicit object because a default `json` is null. A record with nothing to
    // write must still give {}, since `read_value` accepts only an object for a record.
    json object = json::object();
    writer w{object};
    describe(w, value);
    return object;
  }
}

// Carries no reason: it only unwinds the recursion from `expect` to `from_json`, and callers never
// see it.
struct malformed {};

/// A member missing, of the wrong JSON type or out of range fails the whole record.
void expect(bool fits) {
  if (!fits) {
    throw malformed{};
  }
}

template <typename T>
void read_value(const json& in, T& value);

// Looks members up by name, so their order in the text is irrelevant and members that `describe`
// does not list are ignored.
struct reader {
  const json& in;

  template <typename T>
  void operator()(const char* name, T& value) {
    const auto found = in.find(name);
    if constexpr (is_optional<T>::value) {
      // Null counts as absent here. A member that is present with the wrong type still fails the
      // record instead of being treated as absent.
      if (found == in.end() || found->is_null()) {
        value.reset();
        return;
      }
      // The optional must hold a value before `read_value` can be given a reference to fill.
      value.emplace();
      read_value(*found, *value);
    } else {
      // Only absence is caught here; a null in a required member gets past this and fails the type
      // check in `read_value`.
      expect(found != in.end());
      read_value(*found, value);
    }
  }
};

template <typename T>
void read_value(const json& in, T& value) {
  // Tested before the integers because `bool` is an integral type too; otherwise true and false
  // would be refused and numbers accepted.
  if constexpr (std::same_as<T, bool>) {
    expect(in.is_boolean());
    value = in.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // The parser stores 3.0 as a floating-point number, so it is refused for an integer member
    // even though its value is whole.
    expect(in.is_number_integer());
    const auto wide = in.get<std::int64_t>();
    // The check is made on the wide value, before narrowing. For a 32-bit signed `T`, 3000000000
    // exceeds 2147483647 and fails the record, where the cast alone would give a negative number.
    expect(wide >= std::numeric_limits<T>::min() && wide <= std::numeric_limits<T>::max());
    value = static_cast<T>(wide);
  } else if constexpr (std::is_floating_point_v<T>) {
    // Accepts any number, so a whole one such as 5 is fine for a floating-point member.
    expect(in.is_number());
    value = in.get<T>();
  } else if constexpr (std::same_as<T, std::string>) {
    expect(in.is_string());
    value = in.get<std::string>();
  } else if constexpr (requires { value.begin()->second; }) {
    expect(in.is_object());
    value.clear();
    for (const auto& [key, item] : in.items()) {
      // `value[key]` creates a default entry, which the nested call then fills.
      read_value(item, value[key]);
    }
  } else if constexpr (requires { value.push_back(value.front()); }) {
    // Growing with `push_back` is what marks a list here; maps were handled above and a record has
    // no such method.
    expect(in.is_array());
    value.clear();
    for (const auto& item : in) {
      // Each element is added first and filled in place. If it fails, the half-filled list goes
      // away together with the record in `from_json`.
      read_value(item, value.emplace_back());
    }
  } else {
    expect(in.is_object());
    reader r{in};
    describe(r, value);
  }
}

}  // namespace

// The text is compact, without spaces or line breaks.
template <typename Record>
std::string to_json(const Record& record) {
  return write_value(record).dump();
}

template <typename Record>
std::optional<Record> from_json(std::string_view text) {
  // The last argument turns parse exceptions off: broken text gives a discarded value, which must
  // be tested before anything is read from it.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    return std::nullopt;
  }
  // Filled step by step, so after a failure it may hold some of the members; that is why the
  // handler returns nothing instead of this object.
  Record record{};
  try {
    read_value(parsed, record);
  } catch (const malformed&) {
    return std::nullopt;
  }
  return record;
}

// The templates are defined in this source file, so other translation units can link only against
// the instantiations made here. Each use makes one writer and one reader.
#define KELVARA_JSON_RECORD(R)            \
  template std::string to_json(const R&); \
  template std::optional<R> from_json(std::string_view);

// Only records converted on their own are needed here. Nested ones such as `login_payload` or
// `leaderboard_row` are instantiated through the record that contains them.
KELVARA_JSON_RECORD(error_reply)
KELVARA_JSON_RECORD(entity_key)
KELVARA_JSON_RECORD(device_login_request)
KELVARA_JSON_RECORD(social_login_request)
KELVARA_JSON_RECORD(link_device_request)
KELVARA_JSON_RECORD(link_social_request)
KELVARA_JSON_RECORD(social_sign_in_request)
KELVARA_JSON_RECORD(social_sign_in_result)
KELVARA_JSON_RECORD(account_info)
KELVARA_JSON_RECORD(login_result)
KELVARA_JSON_RECORD(empty_result)
KELVARA_JSON_RECORD(update_display_name_request)
KELVARA_JSON_RECORD(update_display_name_result)
KELVARA_JSON_RECORD(inventory_result)
KELVARA_JSON_RECORD(consume_item_request)
KELVARA_JSON_RECORD(consume_item_result)
KELVARA_JSON_RECORD(update_statistics_request)
KELVARA_JSON_RECORD(leaderboard_request)
KELVARA_JSON_RECORD(leaderboard_around_player_request)
KELVARA_JSON_RECORD(leaderboard_result)
KELVARA_JSON_RECORD(time_result)
KELVARA_JSON_RECORD(title_players_request)
KELVARA_JSON_RECORD(title_players_result)
KELVARA_JSON_RECORD(files_request)
KELVARA_JSON_RECORD(file_names_request)
KELVARA_JSON_RECORD(files_result)
KELVARA_JSON_RECORD(initiate_uploads_result)
KELVARA_JSON_RECORD(profile_policy_request)
KELVARA_JSON_RECORD(execute_function_request)
KELVARA_JSON_RECORD(execute_function_result)

#undef KELVARA_JSON_RECORD

}  // namespace kelvara::protocol
