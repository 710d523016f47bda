/*
 * Plays one clip at a time on the object's own subtree, advancing it each Update and writing the
 * sampled values into transforms and alphas. Starting a clip, finishing it early and the frame
 * update all go through Apply, so they pose elements alike. The name in current_ says what is
 * playing and is cleared before the end is reported.
 */
#include "engine/ui/Animator.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"

namespace jelly::ui {

void Animator::AddClip(AnimationClip clip) {
  // Copied, not moved out, so the stored clip keeps its own name.
  std::string name = clip.name;
  clips_[std::move(name)] = std::move(clip);
}

bool Animator::HasClip(std::string_view name) const {
  return clips_.find(name) != clips_.end();
}

void Animator::MapTrigger(std::string trigger, std::string clip) {
  triggers_[std::move(trigger)] = std::move(clip);
}

void Animator::Play(std::string_view clip) {
  const auto it = clips_.find(clip);
  if (it == clips_.end()) {
    world().log().Warning("No animation clip " + std::string(clip) + " on " + gameObject().name());
    return;
  }
  current_ = it->first;
  time_ = 0.0f;
  Apply(it->second, 0.0f);
}

// A trigger without a mapping is itself taken as a clip name.
void Animator::SetTrigger(std::string_view trigger) {
  const auto mapped = triggers_.find(trigger);
  Play(mapped == triggers_.end() ? trigger : std::string_view(mapped->second));
}

// Leaves the elements in their last pose and reports no end.
void Animator::Stop() {
  current_.clear();
}

// Jumps to the end pose, even for a looping clip, without reporting the events skipped on the way.
void Animator::Finish() {
  if (const auto it = clips_.find(current_); it != clips_.end()) {
    time_ = it->second.length;
    Apply(it->second, time_);
    const std::string ended = current_;
    current_.clear();
    if (clipEnd_) {
      clipEnd_(ended);
    }
  }
}

void Animator::Update(float /*dt*/) {
  const auto it = clips_.find(current_);
  if (it == clips_.end()) {
    return;
  }
  const AnimationClip& clip = it->second;
  const float before = time_;
  time_ += world().unscaledDeltaTime();
  // A listener may start another clip or remove this object: it is told last.
  std::vector<std::string> passed;
  for (const AnimationClip::Event& e : clip.events) {
    // Open at the start and closed at the end, so an event on a frame boundary is not reported
    // twice: going 0.4 to 0.6 and then 0.8, one at 0.6 passes only in the first step.
    if (e.time > before && e.time <= time_) {
      passed.push_back(e.name);
    }
  }
  bool ended = false;
  if (time_ >= clip.length) {
    if (clip.loop && clip.length > 0.0f) {
      // Carries the overshoot into the next round: with length 1.0, 1.1 becomes 0.1.
      time_ -= clip.length;
    } else {
      time_ = clip.length;
      ended = true;
    }
  }
  Apply(clip, time_);
  const std::string name = current_;
  // Cleared before the listeners run, so a clip that one of them starts is not wiped out
  // afterwards.
  if (ended) {
    current_.clear();
  }
  for (const std::string& e : passed) {
    if (event_) {
      event_(e);
    }
  }
  if (ended && clipEnd_) {
    clipEnd_(name);
  }
}

void Animator::Apply(const AnimationClip& clip, float time) {
  using Property = AnimationClip::Property;
  for (const AnimationClip::Curve& curve : clip.curves) {
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (target == nullptr) {
      continue;
    }
    const float v = AnimationClip::Sample(curve, time);
    // Read afresh for each curve, so ScaleX and ScaleY curves on one element combine instead of
    // undoing each other.
    glm::vec3 scale = target->localScale();
    glm::vec3 position = target->localPosition();
    switch (curve.property) {
      case Property::Scale:
        target->SetLocalScale({v, v, scale.z});
        break;
      case Property::ScaleX:
        target->SetLocalScale({v, scale.y, scale.z});
        break;
      case Property::ScaleY:
        target->SetLocalScale({scale.x, v, scale.z});
        break;
      case Property::PositionX:
        target->SetLocalPosition({v, position.y, position.z});
        break;
      case Property::PositionY:
        target->SetLocalPosition({position.x, v, position.z});
        break;
      case Property::Alpha:
        if (AlphaGroup* group = target->gameObject().GetComponent<AlphaGroup>()) {
          group->alpha = v;
        } else if (Graphic* graphic = target->gameObject().GetComponent<Graphic>()) {
          graphic->SetAlpha(v);
        }
        break;
    }
  }
}

}  // namespace jelly::ui
