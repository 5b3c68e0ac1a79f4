#pragma once

namespace kelvara {

class RaceManager;
class race_track;
struct stage;

/// Race control with its boats, levels and strip. The cockpit must have been built.
void build_race(stage& stage);

/// The strip's fittings and beams; the boats must exist.
race_track& build_strip(stage& stage, RaceManager& race);
/// The fly-over, the cameras at the rope and the finish, and the event menu's backdrop.
void build_race_cameras(stage& stage, RaceManager& race);

}  // namespace kelvara
