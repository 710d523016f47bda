#pragma once

namespace jelly {

// Typing text: while started, the platform delivers typed text with each frame's input (and a
// touch device shows its on-screen keyboard); stopped, keys are only keys.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual void StartTextInput() = 0;
  virtual void StopTextInput() = 0;
  virtual bool textInputActive() const = 0;
};

}  // namespace jelly
