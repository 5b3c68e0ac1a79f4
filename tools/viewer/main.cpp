/*
 * Turns the command line into one rendered PNG and an exit code. The parser fills a
 * viewer_options, run creates the world and the renderer, build_scene fills that world, and two
 * steps pass before the picture is captured. A logged error or a thrown exception leads to a
 * failing exit.
 */
#include <chrono>
#include <ctime>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/filament/renderer.h"
#include "viewer_options.h"

namespace kelvara::viewer {
namespace {

constexpr float frame_seconds = 1.0f / 60;

void describe_options(CLI::App& app, viewer_options& options) {
  // Must come before the options below, since they inherit these defaults when they are added.
  app.option_defaults()->always_capture_default();
  // Has no delimiter, because the commas in a placement belong to a single request.
  app.add_option("models", options.models,
                 "GROUP/NAME, with @X,Y,Z[,YAW] to place it or @NODE to hang it on an earlier one");
  app.add_option("--level", options.level, "A level, under the sky and on water");
  app.add_option("--hide", options.hidden_nodes, "Nodes to switch off")->delimiter(',');
  app.add_option("-o,--output", options.output, "The PNG file to write");
  app.add_option("--light", options.light)
      ->check(CLI::IsMember({"studio", "workshop", "space", "sky"}));
  app.add_option("--hour", options.hour, "The sky's hour");
  app.add_flag("--water", options.water, "Adds the lake");
  app.add_option("--eye", options.eye, "X,Y,Z; by default the models are framed")->delimiter(',');
  app.add_option("--target", options.target, "X,Y,Z to look at")->delimiter(',');
  app.add_option("--yaw", options.yaw, "Which way the framing camera looks; 0 is along +z");
  app.add_option("--pitch", options.pitch, "How far down it looks");
  app.add_option("--fov", options.field_of_view, "Vertical field of view");
  app.add_option("--size", options.size, "WIDTHxHEIGHT")->delimiter('x');
  app.add_option("--quality", options.quality, "0 to 4");
  app.add_option("--scale", options.render_scale, "Render scale");
  app.add_option("--aa", options.anti_aliasing)->check(CLI::IsMember({"none", "fxaa", "msaa"}));
  app.add_flag("--effects", options.effects, "Bloom and ambient occlusion");
  app.add_option("--time", options.timed_frames,
                 "Draws this many more frames and reports the rate");
}

// Each step advances the world by the same 1/60 s however long drawing takes. For example, 120
// frames in 2 s of real time with 600 ms of processor time print 60.0 frames/s and 5.0 ms. frames
// must be above zero, as both results depend on dividing by it or by the elapsed time.
void time_frames(engine::world& world, engine::renderer& screen, int frames) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processor_start = std::clock();
  for (int frame = 0; frame < frames; ++frame) {
    world.step(frame_seconds);
    screen.draw();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double processor_ms = 1000.0 * (std::clock() - processor_start) / CLOCKS_PER_SEC;
  fmt::print("{:.1f} frames/s, {:.1f} ms of processor time a frame\n", frames / elapsed.count(),
             processor_ms / frames);
}

bool run(viewer_options options) {
  // A level overrides --light and --water; options is a copy, so the caller's values stay as
  // parsed.
  if (!options.level.empty()) {
    options.light = "sky";
    options.water = true;
  }
  // Declared first so that it outlives the world and the renderer; its errors decide the result at
  // the end.
  const engine::log::capture logged;
  engine::world world;
  world.device.screen_size = {options.size[0], options.size[1]};
  engine::renderer screen;
  build_scene(options);
  // The water takes a second frame to pick up the sky.
  world.step(frame_seconds);
  world.step(frame_seconds);
  if (!screen.capture_png(options.output)) {
    engine::log::error("{} could not be written.", options.output);
  }
  // Timing follows the capture, so the frame count doesn't change the picture.
  if (options.timed_frames > 0) {
    time_frames(world, screen, options.timed_frames);
  }
  return logged.errors.empty();
}

}  // namespace
}  // namespace kelvara::viewer

int main(int argc, char** argv) {
  kelvara::viewer::viewer_options options;
  CLI::App app{"Renders models or a level to a picture, as the game would show them."};
  kelvara::viewer::describe_options(app, options);
  // Returns from main on a bad argument or --help.
  CLI11_PARSE(app, argc, argv);
  try {
    return kelvara::viewer::run(options) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& problem) {
    fmt::print(stderr, "{}\n", problem.what());
    return EXIT_FAILURE;
  }
}
