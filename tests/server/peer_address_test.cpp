// Every spelling of one client's address is counted as that one client.

#include "server/peer_address.h"

#include <gtest/gtest.h>

namespace kelvara::server {
namespace {

// Checks how the text of a client's address becomes something to count by. canonical_address gives
// one spelling for each address, or nothing for text that is none, and address_key gives the
// string a client is counted under.
TEST(peer_address, spellings_of_one_address_read_as_one) {
  struct spelling {
    const char* text;
    const char* canonical;
  };
  const spelling cases[] = {
      {"10.0.0.1", "10.0.0.1"},          {"::ffff:10.0.0.1", "10.0.0.1"},
      {"::FFFF:10.0.0.1", "10.0.0.1"},   {"[10.0.0.1]", "10.0.0.1"},
      {"[::ffff:10.0.0.1]", "10.0.0.1"}, {"2001:DB8:0:0:0:0:0:1", "2001:db8::1"},
      {"[2001:db8::1]", "2001:db8::1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canonical_address(c.text).value_or("(none)"), c.canonical) << c.text;
  }
}

// Nothing is trimmed or repaired: one trailing space or an unclosed bracket is enough to refuse.
TEST(peer_address, what_the_standard_parser_refuses_is_no_address) {
  for (const char* text : {"010.0.0.1", "10.0.0.01", "0x0a.0.0.1", "10.1", "", "[]", "[10.0.0.1",
                           "host.example", "10.0.0.1 ", "1:2:3:4:5:6:7:8:9"}) {
    EXPECT_FALSE(canonical_address(text)) << text;
  }
}

TEST(peer_address, ipv6_is_counted_per_slash_64_and_ipv4_per_address) {
  EXPECT_EQ(address_key("2001:db8:1:2:aaaa:bbbb:cccc:dddd"), "2001:db8:1:2::/64");
  EXPECT_EQ(address_key("2001:db8:1:2::1"), address_key("[2001:DB8:1:2:ffff::]"));
  EXPECT_NE(address_key("2001:db8:1:2::1"), address_key("2001:db8:1:3::1"));
  // The mapped form must become IPv4 before any prefix is taken, since its first 64 bits are zero
  // and all such clients would share one key.
  EXPECT_EQ(address_key("::ffff:10.0.0.1"), "10.0.0.1");
  EXPECT_NE(address_key("10.0.0.1"), address_key("10.0.0.2"));
  // What is not an address is still counted, as itself.
  EXPECT_EQ(address_key("010.0.0.1"), "010.0.0.1");
}

}  // namespace
}  // namespace kelvara::server
