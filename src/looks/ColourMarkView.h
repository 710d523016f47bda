#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "looks/ColourMarks.h"

namespace jelly {

// Shows the shape mark of a block's colour id on a MeshRenderer of its object, following the id
// as it changes (the editor cycles it).
class ColourMarkView : public Component {
 public:
  // No key of its own: it only shows.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  ColourMarkView(std::function<int()> id, std::shared_ptr<const ColourMarks::Set> marks,
                 MeshRenderer& renderer, bool ownColours)
      : id_(std::move(id)),
        marks_(std::move(marks)),
        renderer_(&renderer),
        ownColours_(ownColours) {}

  // Gives `holder` a renderer of its own for the mark of `owner`'s T (anything with ID()); the
  // marks are drawn in the holder's frame. No child object: riders and gems are the children
  // the blocks look for.
  template <class T>
  static void Attach(GameObject& holder, GameObject& owner,
                     std::shared_ptr<const ColourMarks::Set> marks) {
    AttachTo<T>(holder.AddComponent<MeshRenderer>(), owner, std::move(marks), true);
  }

  // The same on a renderer `renderer` that is there already; with ownColours false it keeps the
  // tint its block gives it (the elevator's group marker).
  template <class T>
  static void AttachTo(MeshRenderer& renderer, GameObject& owner,
                       std::shared_ptr<const ColourMarks::Set> marks, bool ownColours) {
    renderer.gameObject().AddComponent<ColourMarkView>(
        [&owner] {
          const T* block = owner.GetComponent<T>();
          return block != nullptr ? block->ID() : 0;
        },
        std::move(marks), renderer, ownColours);
  }

  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  std::function<int()> id_;
  std::shared_ptr<const ColourMarks::Set> marks_;
  MeshRenderer* renderer_;
  bool ownColours_;
};

}  // namespace jelly
