/*
 * Lets the player leaf through the albums and choose the one to play. Two pieces of state drive
 * it: album_index, the album being looked at, and the saved jukebox_album, the one put on. Leafing
 * changes the first and playing writes the second. Both then go through update_album, which
 * redraws the panel and compares the two to pick the button. Opening the panel sets the index from
 * the saved id.
 */
#include "garage/home/menu_jukebox.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr float sparkle_scale = 0.15f;

// With no sprite of that name, the mesh keeps the colour and texture it had.
void show_picture(engine::mesh_renderer& screen, const std::string& sprite_name) {
  if (const engine::ui::sprite* picture = zu::core->menu->get_sprite(sprite_name)) {
    screen.own_material().set_main_color(engine::colors::white);
    screen.own_material().set_main_texture(std::make_shared<engine::texture>(picture->load()));
  }
}

}  // namespace

void menu_jukebox::load_metadata() {
  object().set_active(true);
  anim->restart("open");
  vcam->set_active(true);
  const auto playing =
      std::ranges::find(albums, zu::core->save->jukebox_album, &album_metadata::id);
  // If the saved id matches no album, album_index and the record's label stay as they were.
  if (playing != albums.end()) {
    album_index = static_cast<int>(playing - albums.begin());
    show_picture(*mesh_record_label, "disc_" + playing->id);
  }
  update_album();
}

void menu_jukebox::close() {
  anim->restart("close");
  vcam->set_active(false);
}

void menu_jukebox::leaf(int steps) {
  const int count = static_cast<int>(albums.size());
  anim->restart("toggle");
  // In C++ the remainder of a negative number is negative, so count is added first. With 5 albums,
  // stepping back from 0 gives (0 - 1 + 5) % 5 = 4.
  album_index = (album_index + steps + count) % count;
  update_album();
  zu::core->audio->Play("fx_card");
}

void menu_jukebox::toggle_play() {
  const std::string& id = albums.at(album_index).id;
  anim->restart("twitch");
  zu::core->save->jukebox_album = id;
  zu::core->save->save_core_data();
  GameManager::instance->load_music(id);
  show_picture(*mesh_record_label, "disc_" + id);
  // Must follow the change to jukebox_album, which decides whether the play or the playing button
  // shows.
  update_album();
  zu::core->audio->Music(GameManager::instance->clip_garage);
  zu::core->audio->Random("fx_record_scratch");
  zu::core->objects->scale_particle("particle_toggle", sparkle_scale);
  zu::core->objects->explode("particle_toggle", 1, mesh_record_label->object().position());
}

void menu_jukebox::update_album() {
  const album_metadata& album = albums.at(album_index);
  brand_icon->set_sprite("symbol_" + album.id);
  brand_title->set_sprite("brand_" + album.id);
  album_name->set_text(album.album_name);
  for (std::size_t i = 0; i < song_names.size(); ++i) {
    song_names[i]->set_text(fmt::format("\"{}\"", album.song_names[i]));
  }
  show_picture(*mesh_album_cover, "album_" + album.id);
  show_picture(*mesh_disc_label, "disc_" + album.id);
  const bool playing = album.id == zu::core->save->jukebox_album;
  button_playing->set_active(playing);
  button_play->set_active(!playing);
}

}  // namespace kelvara
