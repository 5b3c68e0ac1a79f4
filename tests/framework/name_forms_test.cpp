#include "framework/text/name_forms.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(name_forms, a_nickname_goes_first_and_the_first_name_then_shrinks_to_its_initial) {
  struct name_case {
    const char* name;
    std::vector<std::string> forms;
  };
  const name_case cases[] = {
      {R"(Cole "Catfish" Farley)", {"Cole Farley", "C. Farley"}},
      {"Dale Harmon", {"D. Harmon"}},
      {"You", {}},
      {"Émile Zeller", {"É. Zeller"}},  // an initial is a whole character, not one byte of it
      {R"(Ike "Ace")", {"Ike"}},
  };
  for (const name_case& each : cases) {
    EXPECT_EQ(name_short_forms(each.name), each.forms) << each.name;
  }
}

}  // namespace
}  // namespace kelvara
