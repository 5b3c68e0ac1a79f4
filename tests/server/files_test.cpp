/*
 * Exercises the players' file store over HTTP. An upload is initiated for a name, bytes are put to
 * the address that comes back, and finalizing makes the file visible; listings then hand out
 * download addresses that expire. The tests follow that order, break it on purpose, or call with
 * another player's ticket to see what is refused. Two of them write rows straight into the store's
 * files table to fill the boat show without signing in a hundred players.
 */
#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using files_test = server_test;

const std::string backup(p::backup_file_name);

// The request names who's own entity, while the ticket is passed separately to post; pairing one
// player's names with another's ticket makes a call on somebody else's files.
p::file_names_request names(const player& who, std::vector<std::string> file_names) {
  return {who.entity, std::move(file_names)};
}

TEST_F(files_test, a_file_is_seen_only_once_finalized_and_then_replaced_whole) {
  const auto who = sign_in("phone-1");
  const auto initiated = post(call::initiate_file_uploads, names(who, {backup}), who.ticket)
                             .as<p::initiate_uploads_result>();
  ASSERT_EQ(initiated.upload_details.size(), 1u);
  const std::string url = initiated.upload_details[0].upload_url;
  EXPECT_TRUE(url.starts_with("http://127.0.0.1:")) << url;

  // An open upload of the same name is refused until it ends.
  EXPECT_EQ(post(call::initiate_file_uploads, names(who, {backup}), who.ticket).code(),
            code::entity_file_operation_pending);
  // Neither opening the upload nor putting its bytes makes the file visible; the listing stays
  // empty until finalize.
  EXPECT_TRUE(files(who, who.entity).metadata.empty());
  ASSERT_EQ(put(url, "first save").code(), 0);
  EXPECT_TRUE(files(who, who.entity).metadata.empty());

  // Moves time on between the upload and finalize, so that last_modified can be seen to be the
  // moment of finalizing.
  clock.advance(5000);
  const auto finalized =
      post(call::finalize_file_uploads, names(who, {backup}), who.ticket).as<p::files_result>();
  ASSERT_EQ(finalized.metadata.count(backup), 1u);
  EXPECT_EQ(finalized.metadata.at(backup).last_modified, clock.now());
  // "first save" is 10 bytes long.
  EXPECT_EQ(finalized.metadata.at(backup).size, 10);
  EXPECT_EQ(put(url, "late bytes").code(), code::file_not_found);  // the address is spent

  ASSERT_EQ(upload(who, backup, "second save, longer"), 0);
  const auto listed = files(who, who.entity);
  ASSERT_EQ(listed.metadata.size(), 1u);
  const auto download = get(listed.metadata.at(backup).download_url);
  EXPECT_EQ(download.status, 200);
  EXPECT_EQ(download.body, "second save, longer");

  // Addresses expire.
  clock.advance(16 * 60 * 1000);
  // The same address served the file just above; only the clock has moved.
  EXPECT_EQ(get(listed.metadata.at(backup).download_url).code(), code::file_not_found);
}

TEST_F(files_test, aborting_and_deleting_end_uploads_and_files) {
  const auto who = sign_in("phone-1");
  ASSERT_EQ(post(call::initiate_file_uploads, names(who, {backup}), who.ticket).code(), 0);
  EXPECT_EQ(post(call::finalize_file_uploads, names(who, {backup}), who.ticket).code(),
            code::file_not_found);  // no bytes arrived
  // After the failed finalize the upload can still be aborted, and the name can then be uploaded
  // again from the start.
  ASSERT_EQ(post(call::abort_file_uploads, names(who, {backup}), who.ticket).code(), 0);
  ASSERT_EQ(upload(who, backup, "save"), 0);
  ASSERT_EQ(post(call::delete_files, names(who, {backup}), who.ticket).code(), 0);
  EXPECT_TRUE(files(who, who.entity).metadata.empty());
}

TEST_F(files_test, others_see_only_what_the_owner_lets_everyone_read) {
  const auto owner = sign_in("phone-1");
  const auto visitor = sign_in("phone-2");
  ASSERT_EQ(upload(owner, backup, "private"), 0);
  ASSERT_EQ(upload(owner, "shared.zip", "public"), 0);
  // Files that are not shared are left out of the listing; the call does not fail.
  EXPECT_TRUE(files(visitor, owner.entity).metadata.empty());

  const std::string resource =
      "pfrn:data--title_player_account!" + owner.entity.id + "/Profile/Files/shared.zip";
  // The policy is always for the owner's entity; who only decides whose ticket asks for it.
  auto policy = [&](const player& who, p::policy_statement statement) {
    return post(call::set_profile_policy, p::profile_policy_request{owner.entity, {statement}},
                who.ticket)
        .code();
  };
  EXPECT_EQ(policy(visitor, {"Read", "Allow", "*", resource}), code::not_allowed);
  EXPECT_EQ(policy(owner, {"Write", "Allow", "*", resource}), code::invalid_request);
  // The owner may not grant access to a resource under another entity: this one carries the
  // visitor's id.
  EXPECT_EQ(policy(owner, {"Read", "Allow", "*",
                           "pfrn:data--title_player_account!" + visitor.entity.id +
                               "/Profile/Files/shared.zip"}),
            code::invalid_request);
  ASSERT_EQ(policy(owner, {"Read", "Allow", "*", resource}), 0);

  const auto seen = files(visitor, owner.entity);
  // Only the shared file appears; the backup stays hidden from the visitor.
  ASSERT_EQ(seen.metadata.size(), 1u);
  EXPECT_EQ(get(seen.metadata.at("shared.zip").download_url).body, "public");

  // Only the owner writes.
  for (const std::string_view name : {call::initiate_file_uploads, call::finalize_file_uploads,
                                      call::abort_file_uploads, call::delete_files}) {
    // The grant above covers reading only. The names are the owner's and the ticket the visitor's,
    // so every step of an upload and the deletion are refused.
    EXPECT_EQ(post(name, names(owner, {"shared.zip"}), visitor.ticket).code(), code::not_allowed)
        << name;
  }
  // Both files are still there, so the refused deletion removed nothing.
  EXPECT_EQ(files(owner, owner.entity).metadata.size(), 2u);
}

TEST_F(files_test, names_and_sizes_are_checked) {
  const auto who = sign_in("phone-1");
  for (const std::string& bad :
       std::vector<std::string>{"", ".hidden", "../up.zip", "a/b.zip", "name with space",
                                std::string(65, 'x'), "ü.zip"}) {
    EXPECT_EQ(post(call::initiate_file_uploads, names(who, {bad}), who.ticket).code(),
              code::invalid_request)
        << bad;
  }
  // A name given twice in one request is refused, although it is valid by itself.
  EXPECT_EQ(post(call::initiate_file_uploads, names(who, {"a.zip", "a.zip"}), who.ticket).code(),
            code::invalid_request);

  const auto initiated = post(call::initiate_file_uploads, names(who, {backup}), who.ticket)
                             .as<p::initiate_uploads_result>();
  const std::string url = initiated.upload_details.at(0).upload_url;
  // The limit is exclusive: a body of exactly max_entity_file_bytes is refused and one byte less
  // is taken. The refusal does not spend the address, since the next put uses it again.
  const auto refused = put(url, std::string(p::max_entity_file_bytes, 'z'));
  EXPECT_EQ(refused.status, 413);
  EXPECT_EQ(refused.code(), code::file_too_large);
  EXPECT_EQ(put(url, std::string(p::max_entity_file_bytes - 1, 'z')).code(), 0);
  EXPECT_EQ(put(url.substr(0, url.size() - 4) + "0000", "x").code(), code::file_not_found);
}

TEST_F(files_test, boat_show_entries_follow_the_week) {
  const auto who = sign_in("phone-1");
  const std::string entry = calendar::entry_file_name(clock.now());
  EXPECT_EQ(entry, "20240506_BOAT_CONTEST_ENTRY.zip");
  // 29 April is the Monday seven days before 6 May, so this names last week's show.
  EXPECT_EQ(upload(who, "20240429_BOAT_CONTEST_ENTRY.zip", "old week"), code::not_allowed);

  clock.set(monday + 30 * 60 * 1000);  // Monday 00:30: entries open at 01:00
  const auto early = sign_in("phone-1");
  EXPECT_EQ(upload(early, entry, "boat"), code::not_allowed);

  clock.set(monday_noon);
  const auto on_time = sign_in("phone-1");
  // A full show takes no more entrants.
  {
    // The rows go straight into the table, and the connection closes with the block, before the
    // server is asked again.
    auto db = backend->store().connect();
    auto add = db->prepare(
        "INSERT INTO files(entity_id, name, blob, size, modified) "
        "VALUES(?, ?, 'none', 1, 0)");
    for (int i = 0; i < 100; ++i) {
      // reset readies the one prepared statement for its next row; the loop gives 100 different
      // entities an entry of this name.
      add.reset().bind_all("ENTRANT" + std::to_string(i), entry).run();
    }
  }
  EXPECT_EQ(upload(on_time, entry, "boat"), code::not_allowed);
}

TEST_F(files_test, the_last_place_in_the_show_goes_to_one_of_many_at_once) {
  const std::string entry = calendar::entry_file_name(clock.now());
  {
    auto db = backend->store().connect();
    auto add = db->prepare(
        "INSERT INTO files(entity_id, name, blob, size, modified) VALUES(?, ?, 'none', 1, 0)");
    // 99 entries leave exactly one place.
    for (int i = 0; i < 99; ++i) {
      add.reset().bind_all("ENTRANT" + std::to_string(i), entry).run();
    }
  }
  constexpr int contenders = 8;
  std::vector<player> players;
  for (int i = 0; i < contenders; ++i) {
    // Signing in happens here, one after another, so that the threads compete over nothing but the
    // place.
    players.push_back(sign_in("phone-" + std::to_string(i)));
  }
  // Each asks on a connection of its own, all released at the same moment.
  std::vector<int> codes(contenders, -1);
  // Counts down once for each contender; nobody passes until all eight have arrived.
  std::latch start(contenders);
  std::vector<std::thread> threads;
  for (int i = 0; i < contenders; ++i) {
    threads.emplace_back([&, i] {
      // Made before the latch, so that setting up the client does not spread out the requests.
      httplib::Client own("127.0.0.1", http->port());
      start.arrive_and_wait();
      // Only initiates, with no bytes and no finalize. One winner among eight therefore means that
      // an open upload already holds its place, and that checking for room and taking it act as
      // one step.
      const auto res =
          own.Post("/api/InitiateFileUploads", {{"X-Authorization", players[i].ticket}},
                   p::to_json(names(players[i], {entry})), "application/json");
      // Gives -1 for no response, 0 for success and otherwise the server's error code. Each thread
      // writes only its own element, so no lock is needed.
      codes[i] = !res ? -1 : res->status == 200 ? 0 : answer{res->status, res->body}.code();
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(std::ranges::count(codes, 0), 1);
  // One success and seven refusals account for all eight, which rules out lost connections and
  // other errors.
  EXPECT_EQ(std::ranges::count(codes, code::not_allowed), contenders - 1);
}

TEST_F(files_test, addresses_use_a_valid_host_header_only) {
  const auto who = sign_in("phone-1");
  auto initiate_with_host = [&](const std::string& host) {
    const auto res =
        client->Post("/api/InitiateFileUploads", {{"X-Authorization", who.ticket}, {"Host", host}},
                     p::to_json(names(who, {backup})), "application/json");
    EXPECT_TRUE(res);
    const auto result = p::from_json<p::initiate_uploads_result>(res ? res->body : "");
    EXPECT_TRUE(result);
    // Ends the upload just opened; otherwise the next host would be refused because the same name
    // is still pending.
    post(call::abort_file_uploads, names(who, {backup}), who.ticket);
    return result ? result->upload_details.at(0).upload_url : "";
  };
  EXPECT_TRUE(
      initiate_with_host("game.example:8080").starts_with("http://game.example:8080/files/up/"));
  EXPECT_TRUE(initiate_with_host("[::1]:9000").starts_with("http://[::1]:9000/files/up/"));
  // These hold a path, a space, a port above 65535 and an empty port. The address then falls back
  // to the loopback host and the server's own port.
  for (const std::string& bad :
       std::vector<std::string>{"evil.example/path?", "a b", "host:99999", "host:"}) {
    EXPECT_TRUE(initiate_with_host(bad).starts_with(
        "http://127.0.0.1:" + std::to_string(http->port()) + "/files/up/"))
        << bad;
  }
}

TEST_F(files_test, what_was_acknowledged_survives_a_restart) {
  const auto who = sign_in("phone-1");
  ASSERT_EQ(upload(who, backup, "kept"), 0);
  ASSERT_EQ(
      post(call::update_display_name, p::update_display_name_request{"KEEPER"}, who.ticket).code(),
      0);
  ASSERT_EQ(post_time(who, 985'000), 0);
  // An upload begun but not finalized stays invisible after the restart.
  ASSERT_EQ(post(call::initiate_file_uploads, names(who, {"pending.zip"}), who.ticket).code(), 0);

  restart();
  const auto listed = files(who, who.entity);  // the ticket is still good
  // One file only: the finalized backup is listed and pending.zip is not.
  ASSERT_EQ(listed.metadata.size(), 1u);
  // Uses an address from the listing made after the restart, so the bytes themselves were kept as
  // well as the entry.
  EXPECT_EQ(get(listed.metadata.at(backup).download_url).body, "kept");
  const auto board = top(who, p::fastest_times_statistic);
  ASSERT_EQ(board.leaderboard.size(), 1u);
  EXPECT_EQ(board.leaderboard[0].display_name, "KEEPER");
  EXPECT_EQ(board.leaderboard[0].stat_value, 985'000);
}

}  // namespace
}  // namespace kelvara::server::testing
