#pragma once

namespace jelly {

// Which player a goal cube belongs to; a player ends its path on a goal only if the ids match.
class GoalIdentity {
 public:
  virtual ~GoalIdentity() = default;
  virtual int GoalId() const = 0;
};

}  // namespace jelly
