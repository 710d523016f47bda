#pragma once

#include <string>
#include <string_view>

#include "engine/Log.h"
#include "platform/FileSystem.h"

namespace jelly {

// A file holding one SceneData text container: the level files, the per-world progress files
// and the energy file. The text is UTF-8 here and scrambled or not as the file kind says.
class SceneDataFile {
 public:
  enum class Scramble { No, Yes };

  struct Contents {
    // Unreadable: the file is there but could not be read; what it holds is unknown.
    enum class Status { Missing, Unreadable, Damaged, Read };
    Status status = Status::Missing;
    std::string text;   // the text when read (an absent text reads as empty)
    std::string error;  // why it is damaged or unreadable
  };

  static Contents Read(const FileSystem& files, std::string_view path, Scramble scramble, Log& log);
  // Replaces the file whole; its folder must exist.
  static bool Write(const FileSystem& files, std::string_view path, std::string_view text,
                    Scramble scramble, Log& log);
};

}  // namespace jelly
