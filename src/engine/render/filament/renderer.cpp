#include "engine/render/filament/renderer.h"

#include <filament/Fence.h>
#include <filament/SwapChain.h>
#include <malloc.h>

#include "engine/core/world.h"
#include "engine/render/filament/driver.h"
#include "engine/render/filament/edge_pass.h"
#include "engine/render/filament/screen_pass.h"
#include "engine/render/filament/world_pass.h"
#include "engine/render/frame_memory.h"
#include "engine/render/off_screen.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_files.h"

namespace kelvara::engine {
namespace {

constexpr std::size_t bytes_per_pixel = 4;
/// Two seconds at 60 frames a second; a trim with little to give back costs well under a frame.
constexpr std::uint64_t frames_between_trims = 120;

ivec2 screen_size() {
  return glm::max(world::current().device.screen_size, 1);
}

}  // namespace

struct renderer::state {
  explicit state(void* native_window) : window{native_window} {}

  void fit_swap_chain();
  /// Takes this frame's interface and decides whether the 3D picture shows beneath it.
  void paint();
  /// Draws what `paint` took.
  void begin_frame();
  void end_frame();
  /// All `size` pixels of `target`, or of the swap chain when it is null, read back from a frame
  /// that `draw` begins and renders; top row first, opaque.
  texture read_back(filament::RenderTarget* target, ivec2 size, const std::function<void()>& draw);
  texture shoot(const camera& viewer, ivec2 size);

  void* window;
  gpu::driver driver;
  filament::Engine& engine = driver.engine();
  gpu::handle<filament::SwapChain> swap_chain;
  ivec2 swap_chain_size;
  /// Frames that draw only off screen are shown here, so that the window keeps its picture.
  gpu::handle<filament::SwapChain> hidden_chain = gpu::own(engine, engine.createSwapChain(1, 1));
  gpu::handle<filament::Renderer> frames = gpu::own(engine, engine.createRenderer());
  gpu::handle<filament::Fence> last_frame;
  std::uint64_t frames_drawn = 0;
  /// The camera that this frame's 3D picture is drawn with; none while the interface hides it.
  const camera* viewer = nullptr;
  frame_memory shown;
  gpu::shader_library shaders{engine};
  gpu::texture_store textures{engine};
  gpu::world_pass world_pass{engine, shaders, textures};
  gpu::edge_pass edge_pass{engine, shaders};
  gpu::screen_pass screen_pass{engine, shaders, textures};
};

// A window's swap chain follows the window by itself.
void renderer::state::fit_swap_chain() {
  const ivec2 size = screen_size();
  if (window != nullptr && !swap_chain) {
    swap_chain = gpu::own(engine, engine.createSwapChain(window));
  } else if (window == nullptr && swap_chain_size != size) {
    swap_chain = gpu::own(engine, engine.createSwapChain(size.x, size.y));
  }
  swap_chain_size = size;
}

void renderer::state::paint() {
  fit_swap_chain();
  screen_pass.paint(screen_size());
  viewer = screen_pass.hides_world() ? nullptr : camera::main();
}

void renderer::state::begin_frame() {
  const filament::Texture* picture = nullptr;
  // The edges are smoothed at the 3D picture's own size, before the stretch: a smaller picture
  // than the window has fewer pixels to filter.
  const bool smoothed = viewer != nullptr && the<render_settings>().smooth_edges;
  if (viewer != nullptr) {
    world_pass.prepare(*viewer, screen_size());
    picture = &world_pass.picture();
  }
  if (smoothed) {
    edge_pass.prepare(*picture);
    picture = &edge_pass.smoothed();
  }
  screen_pass.prepare(picture, screen_size());

  // Filament would rather skip a frame when the driver is behind; `end_frame` waits instead.
  frames->beginFrame(swap_chain.get());
  if (viewer != nullptr) {
    world_pass.render(*frames);
  }
  if (smoothed) {
    edge_pass.render(*frames);
  }
  screen_pass.render(*frames);
}

void renderer::state::end_frame() {
  frames->endFrame();
  textures.end_frame();
  auto this_frame = gpu::own(engine, engine.createFence());
  if (last_frame) {
    last_frame->wait();
  }
  last_frame = std::move(this_frame);
  // Loading a scene frees far more than a frame allocates, but the C library keeps freed pages
  // of its many threads' arenas until asked, and the resident size would creep up race by race.
  if (++frames_drawn % frames_between_trims == 0) {
    malloc_trim(0);
  }
}

texture renderer::state::read_back(filament::RenderTarget* target, ivec2 size,
                                   const std::function<void()>& draw) {
  using filament::Texture;
  texture picture{size.x, size.y};
  picture.pixels.resize(bytes_per_pixel * size.x * size.y);
  bool arrived = false;
  filament::backend::PixelBufferDescriptor buffer{
      picture.pixels.data(),
      picture.pixels.size(),
      Texture::Format::RGBA,
      Texture::Type::UBYTE,
      [](void*, std::size_t, void* flag) { *static_cast<bool*>(flag) = true; },
      &arrived};

  draw();
  if (target != nullptr) {
    frames->readPixels(target, 0, 0, size.x, size.y, std::move(buffer));
  } else {
    frames->readPixels(0, 0, size.x, size.y, std::move(buffer));
  }
  end_frame();
  while (!arrived) {
    engine.flushAndWait();
  }

  for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += bytes_per_pixel) {
    picture.pixels[alpha] = 255;
  }
  return picture;
}

texture renderer::state::shoot(const camera& eye, ivec2 size) {
  // The world pass is drawn at this size for one frame; the next frame sizes it for the screen
  // again before anything shows it.
  world_pass.prepare(eye, size, true);
  return read_back(&world_pass.target(), size, [this] {
    frames->beginFrame(hidden_chain.get());
    world_pass.render(*frames);
  });
}

renderer::renderer(void* native_window) : state_{std::make_unique<state>(native_window)} {
  device& host = world::current().device;
  host.draws = true;
  host.capture_screen = [this](const std::string& path) { return capture_png(path); };
  the<off_screen>().draw = [this](const camera& viewer, ivec2 size) {
    return std::optional{state_->shoot(viewer, size)};
  };
}

renderer::~renderer() {
  device& host = world::current().device;
  host.draws = false;
  host.capture_screen = device{}.capture_screen;
  the<off_screen>().draw = nullptr;
}

bool renderer::draw() {
  state& now = *state_;
  now.paint();
  const bool world_shown = now.viewer != nullptr;
  if (now.shown.repeats(now.screen_pass.interface(), screen_size(), world_shown)) {
    return false;
  }
  now.shown.remember(now.screen_pass.interface(), screen_size(), world_shown);
  now.begin_frame();
  now.end_frame();
  return true;
}

void renderer::redraw() {
  state_->shown.forget();
}

texture renderer::capture() {
  // The window shows the captured frame too, but the next frame is drawn in any case.
  state_->shown.forget();
  return state_->read_back(nullptr, screen_size(), [this] {
    state_->paint();
    state_->begin_frame();
  });
}

bool renderer::capture_png(const std::string& path) {
  return save_png(capture(), path);
}

}  // namespace kelvara::engine
