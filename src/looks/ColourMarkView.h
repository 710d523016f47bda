#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "looks/ColourMarks.h"

namespace jelly {

// Shows the shape mark of a block's colour id on its object's MeshRenderer, following the id
// as it changes (the editor cycles it).
class ColourMarkView : public Component {
 public:
  ColourMarkView(std::function<int()> id, std::shared_ptr<const ColourMarks::Set> marks)
      : id_(std::move(id)), marks_(std::move(marks)) {}

  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  std::function<int()> id_;
  std::shared_ptr<const ColourMarks::Set> marks_;
};

}  // namespace jelly
