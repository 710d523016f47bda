#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "looks/ColourMarks.h"

namespace jelly {

// Shows the shape mark of a block's colour id on its object's MeshRenderer, following the id
// as it changes (the editor cycles it).
class ColourMarkView : public Component {
 public:
  ColourMarkView(std::function<int()> id, std::shared_ptr<const ColourMarks::Set> marks)
      : id_(std::move(id)), marks_(std::move(marks)) {}

  // A mark object under `parent` at `at`, showing the id of `owner`'s T (anything with ID()).
  template <class T>
  static GameObject& Attach(GameObject& parent, GameObject& owner,
                            std::shared_ptr<const ColourMarks::Set> marks, const glm::vec3& at) {
    GameObject& mark = parent.world().CreateObject("ColourMark", &parent.transform());
    mark.transform().SetLocalPosition(at);
    mark.AddComponent<MeshRenderer>();
    mark.AddComponent<ColourMarkView>(
        [&owner] {
          const T* block = owner.GetComponent<T>();
          return block != nullptr ? block->ID() : 0;
        },
        std::move(marks));
    return mark;
  }

  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  std::function<int()> id_;
  std::shared_ptr<const ColourMarks::Set> marks_;
};

}  // namespace jelly
