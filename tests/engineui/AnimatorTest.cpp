/*
 * Plays a small clip on a panel and checks what it writes to the scene and what it reports. A
 * trigger name maps to a clip, whose tracks set scale, position and alpha as frames pass, while
 * listeners collect its events and its end.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Animator.h"

namespace jelly::ui {
namespace {

using Property = AnimationClip::Property;

AnimationClip Grow() {
  AnimationClip clip;
  clip.name = "Grow";
  // An empty path means the animator's own object, other paths a child by name. Each key is a time
  // and a value.
  clip.Animate("", Property::Scale, {{0.0f, 0.0f}, {0.5f, 1.0f}});
  clip.Animate("Child", Property::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}});
  clip.Animate("", Property::PositionY, {{0.0f, -20.0f}, {0.25f, 0.0f}});
  clip.events.push_back({0.25f, "Half"});
  return clip;
}

TEST(UiAnimator, ClipsMoveScaleAndFadeAndReportTheirEnd) {
  UiFixture f;
  RectTransform& panel = Widgets::CreateElement(*f.canvas, "Panel");
  RectTransform& child = Widgets::CreateElement(panel, "Child");
  AlphaGroup& group = child.gameObject().AddComponent<AlphaGroup>();
  Animator& animator = panel.gameObject().AddComponent<Animator>();
  animator.AddClip(Grow());
  animator.MapTrigger("Appear", "Grow");
  std::vector<std::string> heard;
  animator.OnEvent([&heard](const std::string& e) { heard.push_back("event " + e); });
  animator.OnClipEnd([&heard](const std::string& c) { heard.push_back("end " + c); });

  animator.SetTrigger("Appear");
  EXPECT_EQ(panel.transform().localScale().x, 0.0f) << "the first key applies at once";
  EXPECT_EQ(panel.transform().localPosition().y, -20.0f);
  // Lands between 0.25 and 0.5 seconds of the clip: the event has fired, but the fade is not
  // finished.
  for (int i = 0; i < 15; ++i) {
    f.Frame();
  }
  EXPECT_TRUE(animator.playing());
  EXPECT_GT(group.alpha, 0.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"event Half"});
  for (int i = 0; i < 20; ++i) {
    f.Frame();
  }
  EXPECT_FALSE(animator.playing());
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"event Half", "end Grow"}));
}

TEST(UiAnimator, RunsWhileTheGameIsPausedAndReportsMissingClips) {
  UiFixture f;
  RectTransform& panel = Widgets::CreateElement(*f.canvas, "Panel");
  Animator& animator = panel.gameObject().AddComponent<Animator>();
  animator.AddClip(Grow());
  // Game time stands still, so the clip can only reach its end on unscaled time.
  f.world.SetTimeScale(0.0f);
  animator.Play("Grow");
  for (int i = 0; i < 40; ++i) {
    f.Frame();
  }
  EXPECT_FALSE(animator.playing());
  // This trigger was never mapped, so its own name is looked up as a clip and the warning quotes
  // it.
  animator.SetTrigger("Disappear");
  EXPECT_TRUE(f.world.log().Contains(LogLevel::Warning, "No animation clip Disappear on Panel"));
}

}  // namespace
}  // namespace jelly::ui
