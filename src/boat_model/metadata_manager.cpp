/*
 * Makes up the computer racers of every region from the lists in `metadata_manager`. One
 * `racer_generator` serves the whole run and holds the decks that keep names from repeating early.
 * Each racer gets a name and a base boat, which is then copied into four drag classes. All choices
 * draw on the same random source, so adding or reordering a draw changes every racer that follows.
 */
#include "boat_model/metadata_manager.h"

#include <fmt/format.h>

#include "boat_model/boat_profile.h"
#include "racing/racer.h"

namespace kelvara {
namespace {

/// Deals each entry of a list once, and starts over when none is left.
template <typename Entry>
class deck {
 public:
  explicit deck(const std::vector<Entry>& entries) : entries_(entries) {}

  // Copies the full list when empty, then removes what it deals. With three entries the fourth
  // draw refills the deck, and may deal the third one again at once. The list itself must not be
  // empty; `metadata_manager::read` refuses such lists.
  Entry draw(engine::random_source& random) {
    if (left_.empty()) {
      left_ = entries_;
    }
    const auto drawn = left_.begin() + random.range(0, static_cast<int>(left_.size()));
    Entry entry = std::move(*drawn);
    left_.erase(drawn);
    return entry;
  }

 private:
  // A reference, so the list must outlive the deck.
  const std::vector<Entry>& entries_;
  std::vector<Entry> left_;
};

/// Makes racers one by one, remembering the names it has used.
class racer_generator {
 public:
  racer_generator(const metadata_manager& lists, engine::random_source& random)
      : lists_(lists), random_(random) {}

  // The four boats share brand, name, paint and decal, and differ in engine layout and hull.
  racer generate(bool with_nick_name) {
    racer made;
    made.avatar_profile.name = generate_random_name(with_nick_name);
    const boat_profile base = generate_base_boat();
    made.boat_profile_pwc = class_boat(base, engine_type::v6, boat_classification::drag_pwc);
    made.boat_profile_elm = class_boat(base, engine_type::v8, boat_classification::drag_elm);
    made.boat_profile_pro = class_boat(base, engine_type::v6_big, boat_classification::drag_pro);
    made.boat_profile_sx = class_boat(base, engine_type::v8_big, boat_classification::drag_sx);
    return made;
  }

 private:
  std::string generate_random_name(bool with_nick_name) {
    std::string name = first_names_.draw(random_) + " ";
    if (with_nick_name) {
      name += fmt::format("\"{}\" ", nick_names_.draw(random_));
    }
    // No blank after the last name: it is printed beside other text, and would show there.
    return name + random_.pick(lists_.last_names);
  }

  // Leaves out the last entry by lowering the exclusive bound: three entries give index 0 or 1. A
  // single entry gives the range 0 to 0, and so index 0.
  template <typename Entry>
  const Entry& pick_but_last(const std::vector<Entry>& list) {
    return list[random_.range(0, static_cast<int>(list.size()) - 1)];
  }

  /// Computer racers never wear decals 7 and 14.
  int draw_decal() {
    constexpr int decal_bound = 15;
    int index = 0;
    do {
      // The bound is exclusive, so this yields 0 to 14, and 0 means no decal.
      index = random_.range(0, decal_bound);
    } while (index == 7 || index == 14);
    return index;
  }

  boat_profile generate_base_boat() {
    const std::string& brand = pick_but_last(lists_.boat_brands);
    const boat_name_profile boat_name = boat_names_.draw(random_);
    const paint_colors& colors = pick_but_last(lists_.boat_color_profile);
    const int decal = draw_decal();

    boat_profile boat;
    boat.load_default("oem");
    // Each engine set brings exactly one exhaust, possibly from another bundle, so this one must
    // not stay beside it.
    boat.remove_part("engine_part_exhaust_horizontal");
    // Only the first entry of a bundle shows, so the default has to go before the brand's comes.
    for (const std::string& bundle_name : random_.pick(lists_.boat_engine_profile)) {
      boat.remove_part(bundle_name);
      boat.engine_profile_A.add_part_id({bundle_name, brand});
    }
    boat.remove_part("wing");
    boat.add_part_id({"wing", brand});

    custom_profile& looks = boat.custom_profile;
    looks.paint_hull.set_colors(colors);
    looks.paint_seat.set_colors(colors);
    looks.decal_unlocked = true;
    looks.paint_hull.decal_A.index = decal;
    // Takes the colour that `set_colors` has just stored, so it has to come after that call.
    looks.paint_hull.decal_A.color = looks.paint_hull.color_tertiary;
    looks.name = boat_name.name;
    looks.name_font_index = static_cast<int>(boat_name.font);
    return boat;
  }

  std::shared_ptr<boat_profile> class_boat(const boat_profile& base, engine_type layout,
                                           boat_classification drag_class) {
    // Works on a copy, so that one class's engine and hull do not reach the others.
    auto boat = std::make_shared<boat_profile>(base);
    boat->engine_profile_A.load_engine_type(layout);
    boat->load_hull(random_.pick(lists_.boat_hulls.at(static_cast<std::size_t>(drag_class))));
    return boat;
  }

  const metadata_manager& lists_;
  engine::random_source& random_;
  // The decks are initialised from `lists_`, which must therefore stay declared above them.
  deck<std::string> first_names_{lists_.male_first_names};
  deck<std::string> nick_names_{lists_.nick_names};
  deck<boat_name_profile> boat_names_{lists_.boat_name_profiles};
};

}  // namespace

std::vector<region_racers> metadata_manager::generate_AI_racer_metadata(
    int region_count, engine::random_source& random) const {
  // Made once, outside the loop, because a generator per region would start with fresh decks and
  // repeat names between regions. Three regions give 42 racers: 30 without a nickname and 12
  // rivals with one.
  racer_generator generator{*this, random};
  std::vector<region_racers> regions(static_cast<std::size_t>(region_count));
  for (region_racers& region : regions) {
    for (int i = 0; i < npcs_per_region; ++i) {
      region.npc_racers.push_back(generator.generate(false));
    }
    for (int i = 0; i < rivals_per_region; ++i) {
      region.rival_racers.push_back(generator.generate(true));
    }
  }
  return regions;
}

}  // namespace kelvara
