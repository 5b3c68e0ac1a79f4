#include "engine/core/text.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/toggle.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "scenes/online/online.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

constexpr std::size_t name_length = protocol::display_name_max;
constexpr std::size_t passphrase_length = 64;

/// The dialog in which a player signs in to, or makes, an account on the game's own server. It
/// answers the social sign-in once for each time it is opened.
class sign_in_dialog : public component {
 public:
  using answer = std::function<void(std::optional<zu_facebook::credentials>)>;

  void open(answer told) {
    pending = std::move(told);
    name->set_text(zu::core->mobile->facebook != nullptr ? remembered_name : "");
    passphrase->set_text("");
    note->hide();
    object().set_active(true);
  }

  void confirm() {
    const std::string typed_name(engine::trim(name->text()));
    if (typed_name.empty() || passphrase->text().empty()) {
      note->set_text("Type a name and a passphrase.").show();
      return;
    }
    zu_facebook::credentials typed{
        .name = typed_name, .passphrase = passphrase->text(), .create = create->is_on()};
    remembered_name = typed_name;
    // The passphrase goes with the request and nowhere else.
    passphrase->set_text("");
    close(std::move(typed));
  }

  void close(std::optional<zu_facebook::credentials> typed) {
    object().set_active(false);
    if (answer told = std::exchange(pending, nullptr)) {
      told(std::move(typed));
    }
  }

  ui::input_field* name = nullptr;
  ui::input_field* passphrase = nullptr;
  ui::toggle* create = nullptr;
  ui::label* note = nullptr;

 private:
  answer pending;
  std::string remembered_name;
};

/// Binds the dialog to the social sign-in. It lives on the always-active dialog layer, because the
/// hidden dialog itself is not started until it is first shown.
class sign_in_binding : public component {
 public:
  explicit sign_in_binding(sign_in_dialog& shown) : dialog(shown) {}

  // The social sign-in is made with the root's services, after every builder has run.
  void on_start() override {
    zu_facebook* social = zu::core->mobile->facebook;
    if (social != nullptr) {
      social->EVENT_ask_credentials = [this](sign_in_dialog::answer told) {
        dialog.open(std::move(told));
      };
    }
  }

 private:
  sign_in_dialog& dialog;
};

}  // namespace

void build_sign_in_dialog(stage& stage) {
  auto& view = theme::dialog(stage.dialogs, "SIGN IN TO KELVARA").named("sign_in").hide();
  auto& dialog = view.object().add<sign_in_dialog>();
  stage.dialogs.add<sign_in_binding>(dialog);
  theme::paragraph(view,
                   "This is an account on the Kelvara game server, made for your cloud backup. "
                   "It is not any social network's account: do not use a password that you use "
                   "anywhere else.",
                   theme::styles::note);
  dialog.name = &theme::input_field(view, "account_name", "Account name")
                     .max_length(name_length)
                     .accept(ui::input_filter::letters_and_digits);
  dialog.passphrase =
      &theme::input_field(view, "passphrase", "Passphrase").max_length(passphrase_length).masked();
  dialog.create = &theme::toggle_row(view, "New account", "icon_player").named("new_account");
  dialog.note = &theme::text(view, "", theme::styles::body.colored(theme::palette::danger));
  dialog.note->hide();

  auto& foot = view.footer();
  // Back leaves the dialog as CANCEL does, as it leaves every other dialog.
  theme::secondary_button(foot, "CANCEL")
      .named("sign_in_cancel")
      .grow()
      .shortcut(engine::key::escape)
      .on_tap([&dialog] { dialog.close(std::nullopt); });
  theme::primary_button(foot, "SIGN IN", "icon_key")
      .named("sign_in_confirm")
      .grow()
      .on_tap([&dialog] { dialog.confirm(); });
}

}  // namespace kelvara
