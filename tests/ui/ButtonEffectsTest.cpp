/*
 * Checks small interface effects by running frames in a UiFixture and reading back clips, scale,
 * alpha and recorded sounds. The sound tests put a recorder into PlayServices, so the number of
 * entries in it shows which actions were audible and which were silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engineui/UiFixture.h"
#include "core/PlayServices.h"
#include "core/SfxPlayer.h"
#include "engine/ui/Animator.h"
#include "ui/ButtonFX.h"
#include "ui/FocusSound.h"
#include "ui/TextFadeOut.h"
#include "ui/UiClips.h"

namespace jelly {
namespace {

// Keeps event names in playing order, so repeats count separately.
struct RecordingSfx : SfxPlayer {
  void PlaySFX(std::string_view event) override { played.emplace_back(event); }
  std::vector<std::string> played;
};

TEST(ButtonFX, ClicksBounceAndSoundAndTheOthersShowOrHide) {
  ui::UiFixture f;
  RecordingSfx sfx;
  ui::Button& button = f.AddButton("Play", {200, 200});
  ButtonFX& fx = ButtonFX::AddTo(button);
  f.Frame();
  // No audio manager yet: silent, and found once it comes.
  fx.ButtonSound();
  // The recorder arrives after the effect was added and used once, so the effect cannot rely on a
  // player found at setup. The earlier silent call leaves no entry, and the tap's sound is the
  // first.
  f.world.context().Get<PlayServices>().sfxPlayer = &sfx;
  f.Tap({200, 200});
  ui::Animator& animator = *button.gameObject().GetComponent<ui::Animator>();
  EXPECT_EQ(animator.currentClip(), UiClips::kButtonClick);
  EXPECT_EQ(sfx.played, std::vector<std::string>{"AudioEvents/UI_Button"});
  EXPECT_EQ(f.clicks, std::vector<std::string>{"Play"});

  fx.Disappear();
  // Gives the clip time to run out. The exact scale checks need its end value, not one on the way.
  for (int i = 0; i < 20; ++i) {
    f.Frame();
  }
  EXPECT_EQ(button.transform().localScale().x, 0.0f);
  fx.Appear();
  EXPECT_EQ(animator.currentClip(), UiClips::kButtonAppear);
  for (int i = 0; i < 20; ++i) {
    f.Frame();
  }
  EXPECT_EQ(button.transform().localScale().x, 1.0f);
  // One sound came from the tap, and the other two were added while the button disappeared and
  // appeared again.
  EXPECT_EQ(sfx.played.size(), 3u);
}

// A key that moves the focus ticks; one that finds nowhere to go, or a focus the code sets,
// does not, and neither does any key once the sound is gone.
TEST(FocusSound, TicksOnEveryMoveOfTheFocusByAKey) {
  ui::UiFixture f;
  RecordingSfx sfx;
  f.world.context().Get<PlayServices>().sfxPlayer = &sfx;
  ui::Button& left = f.AddButton("Left", {200, 200});
  f.AddButton("Right", {400, 200});
  GameObject& holder = f.world.CreateObject("FocusSound");
  holder.AddComponent<FocusSound>();
  const auto press = [&f](Key key) {
    InputFrame frame;
    // Each press is a new frame of input with just this key, so nothing carries over from the
    // press before.
    frame.keys.pressed[static_cast<std::size_t>(key)] = true;
    f.Frame(frame);
  };
  f.ui().events().SetFocus(&left);
  press(Key::Right);
  // The first press moves from Left to Right and ticks. Nothing lies beyond Right, so this one is
  // silent and the list still has one entry.
  press(Key::Right);
  EXPECT_EQ(sfx.played, std::vector<std::string>{std::string(FocusSound::kSound)});
  holder.SetActive(false);
  // Left is a reachable target from here, so the silence is due to the inactive holder and not to
  // a failed move.
  press(Key::Left);
  EXPECT_EQ(sfx.played.size(), 1u);
}

TEST(TextFadeOut, HoldsForItsDelayThenLosesAFrameStepOfAlpha) {
  ui::UiFixture f;
  ui::Text& text = ui::Widgets::CreateText(*f.canvas, "Tip", "Hola", 22.0f, glm::vec4(1.0f));
  TextFadeOut& fade = text.gameObject().AddComponent<TextFadeOut>();
  f.Frame();
  EXPECT_EQ(text.alpha(), 0.0f) << "hidden until something raises it";
  text.SetAlpha(1.0f);
  // Alpha must still be exactly 1 after 59 frames. The 25 that follow cover the rest of the delay
  // and the entire fade, after which the counter is back at zero.
  for (int i = 0; i < 59; ++i) {
    f.Frame();
  }
  EXPECT_EQ(text.alpha(), 1.0f);
  for (int i = 0; i < 25; ++i) {
    f.Frame();
  }
  EXPECT_EQ(text.alpha(), 0.0f);
  EXPECT_EQ(fade.counter, 0.0f);
}

}  // namespace
}  // namespace jelly
