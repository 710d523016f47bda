/*
 * Builds the clips afresh on each call from lists of {seconds, value} keys. Each clip's name is
 * the constant by which it is played.
 */
#include "ui/UiClips.h"

namespace jelly {

using Property = ui::AnimationClip::Property;

ui::AnimationClip UiClips::PanelAppear() {
  ui::AnimationClip clip;
  clip.name = kAppear;
  clip.Animate("", Property::Scale, {{0.0f, 0.85f}, {0.16f, 1.04f}, {0.25f, 1.0f}});
  // The panel is opaque at 0.12 s, before the overshoot peaks at 0.16 s.
  clip.Animate("", Property::Alpha, {{0.0f, 0.0f}, {0.12f, 1.0f}});
  return clip;
}

ui::AnimationClip UiClips::PanelDisappear() {
  ui::AnimationClip clip;
  clip.name = kDisappear;
  clip.Animate("", Property::Scale, {{0.0f, 1.0f}, {0.18f, 0.85f}});
  clip.Animate("", Property::Alpha, {{0.0f, 1.0f}, {0.18f, 0.0f}});
  return clip;
}

ui::AnimationClip UiClips::ButtonClick() {
  ui::AnimationClip clip;
  clip.name = kButtonClick;
  // Beginning and ending at scale 1 leaves the button at its full size after a click.
  clip.Animate("", Property::Scale, {{0.0f, 1.0f}, {0.07f, 0.9f}, {0.16f, 1.06f}, {0.24f, 1.0f}});
  return clip;
}

ui::AnimationClip UiClips::ButtonAppear() {
  ui::AnimationClip clip;
  clip.name = kButtonAppear;
  clip.Animate("", Property::Scale, {{0.0f, 0.0f}, {0.18f, 1.12f}, {0.25f, 1.0f}});
  return clip;
}

ui::AnimationClip UiClips::ButtonDisappear() {
  ui::AnimationClip clip;
  clip.name = kButtonDisappear;
  // Starts at the scale where ButtonAppear ends and ends at the zero where it starts, so the two
  // can alternate without a jump.
  clip.Animate("", Property::Scale, {{0.0f, 1.0f}, {0.06f, 1.08f}, {0.2f, 0.0f}});
  return clip;
}

}  // namespace jelly
