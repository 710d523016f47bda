#pragma once

#include <iosfwd>

#include "play/AppOptions.h"

namespace jelly {

// Levels passed on as files: a level text stored as a user level (after checking that it
// builds), and a stored level written out as its level text. Both leave the text byte for byte
// as it was.
class LevelFileCommands {
 public:
  // --import-level FILE NAME: 0, or 2 after a message on `err`.
  static int Import(const AppOptions& options, std::ostream& err);
  // --export-level NAME FILE: 0, or 2 after a message on `err`.
  static int Export(const AppOptions& options, std::ostream& err);
};

}  // namespace jelly
