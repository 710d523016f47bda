#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "services/BannerView.h"

namespace jelly {

class GameObject;
class TranslatedText;
class World;

// The strip a house banner is drawn in, at the top or the bottom of the screen, above every
// screen: "From Jellyslide", one of the game's own messages, and an arrow to what it promotes.
// It lives as long as the ad controller's object; banner views come and go and borrow it.
class HouseBannerStrip final : public Component {
 public:
  static constexpr int kSortingOrder = 500;

  // Built under `parent` (kept across scenes), hidden.
  static HouseBannerStrip& Build(GameObject& parent, AdPosition position);

  // Shows `messageKey` for `presenter` and calls `tapped` on a tap, until the next Present.
  void Present(const void* presenter, std::string_view messageKey, std::function<void()> tapped);
  // The presenter is gone: hidden, and a tap does nothing.
  void Release(const void* presenter);
  void SetShown(bool shown);
  bool shown() const;
  const std::string& messageKey() const { return messageKey_; }
  // The one tap the strip answers (tests and scripts press the strip through it too).
  void Tap();

  // Views hold this: it runs out when the strip is gone, so a view outliving it (as the world
  // is torn down) leaves it alone.
  std::weak_ptr<HouseBannerStrip* const> handle() const { return self_; }

 private:
  GameObject* canvas_ = nullptr;
  TranslatedText* message_ = nullptr;
  std::string messageKey_;
  const void* presenter_ = nullptr;
  std::function<void()> tapped_;
  std::shared_ptr<HouseBannerStrip* const> self_ = std::make_shared<HouseBannerStrip* const>(this);
};

}  // namespace jelly
