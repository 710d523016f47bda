/*
 * Reads the atlas description into a map of named sprites and answers lookups from it. Load only
 * fetches the text; Parse checks it and replaces whatever sprites were there before. The page size
 * read there serves twice: it normalises texture areas and decides which resolution fits a texture
 * limit.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace jelly::ui {

bool SpriteAtlas::Load(const std::filesystem::path& folder, Log& log) {
  std::ifstream in(folder / "ui.json", std::ios::binary);
  if (!in) {
    log.Warning("The interface atlas is missing: " + (folder / "ui.json").string() +
                "; pictures draw as plain shapes");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), folder, log);
}

bool SpriteAtlas::Parse(std::string_view json, const std::filesystem::path& folder, Log& log) {
  // Cleared before any check, so each failure below leaves the atlas unloaded, not holding old
  // sprites.
  sprites_.clear();
  folder_ = folder;
  // With exceptions off, bad JSON yields a discarded value, which the is_object check then
  // rejects.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  const auto fail = [&log] {
    log.Error("The interface atlas description is malformed; pictures draw as plain shapes");
    return false;
  };
  if (!doc.is_object() || !doc.contains("size") || !doc.contains("sprites") ||
      !doc["sprites"].is_object() || !doc["size"].is_array() || doc["size"].size() != 2 ||
      !doc["size"][0].is_number() || !doc["size"][1].is_number()) {
    return fail();
  }
  const glm::vec2 size(doc["size"][0].get<float>(), doc["size"][1].get<float>());
  if (size.x <= 0.0f || size.y <= 0.0f) {
    return fail();
  }
  size_ = size;
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
  for (const auto& item : doc["sprites"].items()) {
    const auto& name = item.key();
    const auto& entry = item.value();
    // An absent key counts as success and leaves `out` as it was, which makes "slice" optional;
    // "rect" is therefore required separately below.
    const auto numbers = [&entry](const char* key, glm::vec4& out) {
      if (!entry.contains(key)) {
        return true;
      }
      const auto& a = entry[key];
      if (!a.is_array() || a.size() != 4) {
        return false;
      }
      for (int i = 0; i < 4; ++i) {
        if (!a[static_cast<std::size_t>(i)].is_number()) {
          return false;
        }
        out[i] = a[static_cast<std::size_t>(i)].get<float>();
      }
      return true;
    };
    glm::vec4 rect(0.0f);
    Sprite sprite;
    if (!entry.is_object() || !entry.contains("rect") || !numbers("rect", rect) ||
        !numbers("slice", sprite.border)) {
      log.Warning("The interface atlas has a malformed sprite: " + name);
      // One bad entry costs only itself; the other sprites still load.
      continue;
    }
    sprite.size = {rect.z, rect.w};
    // On a 100x200 page, rect [10, 20, 30, 40] becomes (0.1, 0.1) to (0.4, 0.3).
    sprite.uv = {glm::vec2(rect.x, rect.y) / size,
                 glm::vec2(rect.x + rect.z, rect.y + rect.w) / size};
    sprites_[name] = sprite;
  }
  return loaded();
}

const Sprite* SpriteAtlas::Get(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite* SpriteAtlas::Find(std::string_view name, Log& log) const {
  if (const Sprite* s = Get(name)) {
    return s;
  }
  // An atlas with no sprites stays quiet here, or every name asked for would add its own warning.
  if (loaded() && !reportedMissing_.count(name)) {
    reportedMissing_.emplace(std::string(name), true);
    log.Warning("The interface atlas has no sprite " + std::string(name));
  }
  return nullptr;
}

int SpriteAtlas::PickScale(float scale) {
  for (int s : kScales) {
    // The tolerance keeps rounding noise from picking a larger page: 2.005 still takes 2, while
    // 2.5 takes 4.
    if (static_cast<float>(s) >= scale - 0.01f) {
      return s;
    }
  }
  return kScales[std::size(kScales) - 1];
}

int SpriteAtlas::PickScale(float scale, int largestTexture) const {
  const int wanted = PickScale(scale);
  int chosen = kScales[0];
  for (int s : kScales) {
    // The scales ascend, so the last one to pass is the largest that fits: a 1024-pixel page under
    // a 2048 limit stops at 2, even when 4 is wanted.
    if (s <= wanted &&
        std::max(size_.x, size_.y) * static_cast<float>(s) <= static_cast<float>(largestTexture)) {
      chosen = s;
    }
  }
  return chosen;
}

std::filesystem::path SpriteAtlas::PagePath(int scale) const {
  return folder_ / ("ui@" + std::to_string(scale) + "x.png");
}

}  // namespace jelly::ui
