#pragma once

#include <string_view>

namespace jelly {

// The editor manager's status line as the placed objects see it: they report a translation key
// ("EDITOR_ACTION_DOOR_RED") when their colour changes. Found on the stage; a level being played
// has none.
class EditorTextInfo {
 public:
  virtual ~EditorTextInfo() = default;
  virtual void UpdateTextInfo(std::string_view key) = 0;
};

}  // namespace jelly
