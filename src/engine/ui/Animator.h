#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/AnimationClip.h"

namespace jelly::ui {

// Plays named clips on an element and its children, one at a time, on real time (a paused
// game still animates its menus). Triggers name the clip they start ("Appear", "Disappear");
// a trigger with no mapping plays the clip of its own name. The end of a clip that does not
// loop, and every event a clip passes, are reported to the listeners.
class Animator final : public Component {
 public:
  using Listener = std::function<void(const std::string&)>;

  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const;
  void MapTrigger(std::string trigger, std::string clip);

  // Starts the clip from its beginning; an unknown name is logged and changes nothing.
  void Play(std::string_view clip);
  void SetTrigger(std::string_view trigger);
  // Stops where it is.
  void Stop();
  // Jumps to the end of the clip (its last values), reporting its end.
  void Finish();

  bool playing() const { return !current_.empty(); }
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }

  void OnClipEnd(Listener listener) { clipEnd_ = std::move(listener); }
  void OnEvent(Listener listener) { event_ = std::move(listener); }

  void Update(float dt) override;

 private:
  // Puts every curve's value at `time` on its element.
  void Apply(const AnimationClip& clip, float time);

  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::map<std::string, std::string, std::less<>> triggers_;
  std::string current_;
  float time_ = 0.0f;
  Listener clipEnd_;
  Listener event_;
};

}  // namespace jelly::ui
