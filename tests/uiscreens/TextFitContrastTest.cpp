// Every screen of the catalogue, in every language and in both screen shapes: no text may run
// out of its box (by the very layout that draws it) nor past the panel it is written on, every
// text must stand out from what is drawn behind it by at least 4.5:1, and every control is on
// the screen, a finger wide and clear of every other control and of the panels drawn over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "image/PngFile.h"
#include "localisation/LanguageManager.h"
#include "localisation/Resources.h"
#include "play/MenuScreens.h"
#include "ui/Theme.h"
#include "ui/UiScreenCatalogue.h"
#include "ui/levelselect/LevelSelectCatalogue.h"

namespace jelly {
namespace {

constexpr float kMinimumContrast = 4.5f;

float Linear(float c) {
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(glm::vec3 c) {
  return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}

float Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 Unpack(std::uint32_t c) {
  return glm::vec4(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF, c >> 24 & 0xFF) / 255.0f;
}

// The pixels the interface draws, worked out in software at the points asked for: every quad
// of the draw list over the camera's background, sampled as the renderer samples them.
class Compositor {
 public:
  Compositor(ui::UiSystem& ui, const Image& atlas, glm::vec3 background)
      : ui_(ui), atlas_(atlas), background_(background) {}

  glm::vec3 At(glm::vec2 p) const {
    const ui::DrawList& list = ui_.drawList();
    glm::vec4 out(background_, 1.0f);
    for (const ui::Batch& batch : list.batches) {
      if (batch.clipped && !batch.clip.Contains(p)) {
        continue;
      }
      for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
        const ui::Vertex* v = &list.vertices[list.indices[i]];
        const glm::vec2 min = v[0].position;
        const glm::vec2 max = v[2].position;
        if (p.x < min.x || p.x >= max.x || p.y < min.y || p.y >= max.y) {
          continue;
        }
        const glm::vec2 t = (p - min) / (max - min);
        const glm::vec2 uv(v[0].uv.x + (v[1].uv.x - v[0].uv.x) * t.x,
                           v[0].uv.y + (v[3].uv.y - v[0].uv.y) * t.y);
        const glm::vec4 src = Unpack(v[0].color) * Texel(batch.texture, uv);
        out = src + out * (1.0f - src.w);
      }
    }
    return glm::vec3(out);
  }

 private:
  // Premultiplied, nearest.
  glm::vec4 Texel(ui::TextureId texture, glm::vec2 uv) const {
    if (texture == ui::kAtlasTexture) {
      if (atlas_.empty()) {
        return glm::vec4(1.0f);
      }
      const int x = std::clamp(static_cast<int>(uv.x * atlas_.width), 0, atlas_.width - 1);
      const int y = std::clamp(static_cast<int>(uv.y * atlas_.height), 0, atlas_.height - 1);
      const std::uint8_t* px = atlas_.Pixel(x, y);
      const float a = px[3] / 255.0f;
      return {px[0] / 255.0f * a, px[1] / 255.0f * a, px[2] / 255.0f * a, a};
    }
    const ui::GlyphPage& page = ui_.fonts().pages()[static_cast<std::size_t>(texture - 1)];
    const int size = ui::GlyphPage::kSize;
    const int x = std::clamp(static_cast<int>(uv.x * size), 0, size - 1);
    const int y = std::clamp(static_cast<int>(uv.y * size), 0, size - 1);
    return glm::vec4(page.pixels()[static_cast<std::size_t>(y) * size + x] / 255.0f);
  }

  ui::UiSystem& ui_;
  const Image& atlas_;
  glm::vec3 background_;
};

// Texts of switched-off controls are exempt: they are meant to recede.
bool InsideDisabledControl(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (const ui::Selectable* s = t->gameObject().GetComponent<ui::Selectable>()) {
      return !s->IsInteractable();
    }
  }
  return false;
}

// Texts under a see-through layer drawn over them (the dim backdrop of a question) are meant to
// recede too.
bool UnderDimLayer(const std::vector<ui::LayoutNode>& nodes, std::size_t text) {
  const glm::vec2 centre = nodes[text].rect->screenRect().center();
  for (std::size_t i = text + 1; i < nodes.size(); ++i) {
    const auto* layer = dynamic_cast<const ui::Image*>(nodes[i].graphic);
    const float alpha = layer != nullptr ? layer->color.w * nodes[i].alpha : 0.0f;
    if (alpha > 0.05f && alpha < 0.95f && nodes[i].rect != nullptr &&
        nodes[i].rect->screenRect().Contains(centre)) {
      return true;
    }
  }
  return false;
}

bool Within(const Transform& inner, const Transform& outer) {
  for (const Transform* t = &inner; t != nullptr; t = t->parent()) {
    if (t == &outer) {
      return true;
    }
  }
  return false;
}

glm::vec2 Overlap(const ui::Rect& a, const ui::Rect& b) {
  return glm::min(a.max, b.max) - glm::max(a.min, b.min);
}

// What a player can press: every control shown and not under a dim layer, as much of it as its
// masks let show. Each lies inside the screen, is big enough for a finger and overlaps no other.
void CheckTargets(ui::UiSystem& ui, glm::ivec2 size, const std::string& where,
                  std::ostringstream& failures) {
  struct Target {
    const ui::LayoutNode* node;
    std::size_t index;
    ui::Rect rect;
  };
  std::vector<Target> targets;
  const std::vector<ui::LayoutNode>& nodes = ui.nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ui::LayoutNode& node = nodes[i];
    const auto* control = node.object->GetComponent<ui::Selectable>();
    if (control == nullptr || !control->isActiveAndEnabled() || node.rect == nullptr ||
        node.alpha < 0.05f || UnderDimLayer(nodes, i)) {
      continue;
    }
    ui::Rect rect = node.rect->screenRect();
    if (node.clip >= 0) {
      const ui::Rect& clip = ui.clips()[static_cast<std::size_t>(node.clip)];
      rect = {glm::max(rect.min, clip.min), glm::min(rect.max, clip.max)};
    }
    // Folded away to nothing (a closed menu): not there to press.
    if (rect.size().x <= 0.0f || rect.size().y <= 0.0f) {
      continue;
    }
    targets.push_back({&node, i, rect});
  }
  const ui::Rect screen{glm::vec2(-0.5f), glm::vec2(size) + 0.5f};
  for (std::size_t a = 0; a < targets.size(); ++a) {
    const Target& t = targets[a];
    const std::string name = t.node->object->name();
    const bool clipped = t.node->clip >= 0;
    if (!screen.Contains(t.rect.min) || !screen.Contains(t.rect.max)) {
      failures << where << name << " runs off the screen\n";
    }
    // As laid out: a press squashes a button for a moment.
    const glm::vec2 laid = t.node->rect->rect().size();
    if (!clipped && std::min(laid.x, laid.y) + 0.5f < Theme::kMinTarget) {
      failures << where << name << " is " << std::min(laid.x, laid.y) << " across, under "
               << Theme::kMinTarget << "\n";
    }
    // Nor does a panel drawn later lie over any of it.
    for (std::size_t i = t.index + 1; i < nodes.size(); ++i) {
      const auto* over = dynamic_cast<const ui::Image*>(nodes[i].graphic);
      const glm::vec2 overlap =
          nodes[i].rect != nullptr ? Overlap(t.rect, nodes[i].rect->screenRect()) : glm::vec2(0);
      if (over != nullptr && over->color.w * nodes[i].alpha > 0.95f && overlap.x > 1.0f &&
          overlap.y > 1.0f && !Within(nodes[i].object->transform(), t.node->object->transform())) {
        failures << where << name << " lies under " << nodes[i].object->name() << " by "
                 << overlap.x << " x " << overlap.y << " px\n";
      }
    }
    for (std::size_t b = a + 1; b < targets.size(); ++b) {
      const Target& u = targets[b];
      const glm::vec2 overlap = Overlap(t.rect, u.rect);
      if (overlap.x > 1.0f && overlap.y > 1.0f &&
          !Within(u.node->object->transform(), t.node->object->transform()) &&
          !Within(t.node->object->transform(), u.node->object->transform())) {
        failures << where << name << " and " << u.node->object->name() << " overlap by "
                 << overlap.x << " x " << overlap.y << " px\n";
      }
    }
  }
}

// The panel a text is written on, if any.
const ui::RectTransform* PanelAround(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    const auto* image = t->gameObject().GetComponent<ui::Image>();
    if (image != nullptr && image->sprite == "frame_panel") {
      return t->gameObject().GetComponent<ui::RectTransform>();
    }
  }
  return nullptr;
}

struct Shown {
  const ui::LayoutNode* node;
  ui::Text* text;
  glm::vec4 color;
};

void CheckScreen(const UiScreenCatalogue::Screen& screen, std::string_view language,
                 glm::ivec2 size, const Image& atlas, std::ostringstream& failures, int& checked) {
  World world;
  world.log().SetEcho(false);
  world.SetScreenSize(size);
  // The game's own string tables.
  world.context().Get<Resources>() = Resources(JELLY_DATA_DIR);
  LanguageManager& manager = world.CreateObject("LanguageManager").AddComponent<LanguageManager>();
  manager.isLocal = true;
  world.Step(1.0f / 60.0f);
  manager.OpenLocalXML(language);
  GameObject& root = world.CreateObject(screen.name);
  screen.build(root);
  // Long enough for translations, pop-ins and fades to settle; laid out every frame as drawn.
  ui::UiSystem& ui = ui::UiSystem::Of(world);
  for (int i = 0; i < 90; ++i) {
    world.Step(1.0f / 60.0f);
    ui.Layout();
    if (i == 0 && screen.shown) {
      screen.shown(root);
    }
  }
  std::ostringstream at;
  at << screen.name << " " << language << " " << size.x << "x" << size.y << ": ";
  const std::string where = at.str();
  CheckTargets(ui, size, where, failures);
  // What is shown, then the frame drawn without the texts: what is behind them.
  std::vector<Shown> shown;
  const std::vector<ui::LayoutNode>& nodes = ui.nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ui::LayoutNode& node = nodes[i];
    auto* text = dynamic_cast<ui::Text*>(node.graphic);
    if (text == nullptr || text->text.empty() || node.alpha * text->alpha() < 0.05f ||
        node.rect == nullptr || InsideDisabledControl(*node.object) || UnderDimLayer(nodes, i)) {
      continue;
    }
    glm::vec4 color = text->color * text->tint;
    color.w *= node.alpha;
    shown.push_back({&node, text, color});
    ++checked;
  }
  std::vector<float> alphas;
  for (const Shown& s : shown) {
    alphas.push_back(s.text->color.w);
    s.text->color.w = 0.0f;
  }
  ui.BuildDrawList();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i].text->color.w = alphas[i];
  }
  const Camera* camera = Camera::Main(world);
  const Compositor behind(ui, atlas,
                          camera != nullptr ? glm::vec3(camera->backgroundColor()) : glm::vec3(0));
  for (const Shown& s : shown) {
    const ui::LayoutNode& node = *s.node;
    std::ostringstream name;
    name << '"' << s.text->text.substr(0, 40) << "\" (" << node.object->name() << ")";
    const ui::Rect box = node.rect->rect();
    const ui::TextLayout& laid = s.text->Layout(ui.fonts(), node.canvasScale, box.size());
    if (!laid.fits) {
      failures << where << name.str() << " needs " << laid.size.x << " x " << laid.size.y
               << " px in a box of " << box.size().x * node.canvasScale << " x "
               << box.size().y * node.canvasScale << (laid.brokeWord ? ", a word broken" : "")
               << "\n";
    }
    // Sampled over the lines' area, inside any clip.
    const glm::vec2 origin = node.rect->toScreen().Apply(box.min);
    if (const ui::RectTransform* panel = PanelAround(*node.object)) {
      const ui::Rect inside = panel->screenRect();
      ui::Rect lines{origin + laid.extent.min, origin + laid.extent.max};
      // What a scroll area's mask lets show.
      if (node.clip >= 0) {
        const ui::Rect& clip = ui.clips()[static_cast<std::size_t>(node.clip)];
        lines = {glm::max(lines.min, clip.min), glm::min(lines.max, clip.max)};
      }
      const bool shows = lines.size().x > 0.0f && lines.size().y > 0.0f;
      if (shows && (!inside.Contains(lines.min + 0.5f) || !inside.Contains(lines.max - 0.5f))) {
        failures << where << name.str() << " runs past its panel " << panel->gameObject().name()
                 << "\n";
      }
    }
    float worst = 100.0f;
    for (int gy = 0; gy < 3; ++gy) {
      for (int gx = 0; gx < 6; ++gx) {
        const glm::vec2 f((gx + 0.5f) / 6.0f, (gy + 0.5f) / 3.0f);
        const glm::vec2 p = origin + laid.extent.min + laid.extent.size() * f;
        if (node.clip >= 0 && !ui.clips()[static_cast<std::size_t>(node.clip)].Contains(p)) {
          continue;
        }
        const glm::vec3 bg = behind.At(p);
        const glm::vec3 ink = glm::vec3(s.color) * s.color.w + bg * (1.0f - s.color.w);
        worst = std::min(worst, Contrast(ink, bg));
      }
    }
    if (worst < kMinimumContrast) {
      failures << where << name.str() << " has a contrast of " << worst << ":1\n";
    }
  }
}

TEST(TextFitAndContrast, EveryScreenInEveryLanguageAndShape) {
  Log log;
  log.SetEcho(false);
  World probe;
  probe.log().SetEcho(false);
  const Image atlas = ReadPng(ui::UiSystem::Of(probe).atlas().PagePath(1), log);
  std::ostringstream failures;
  int checked = 0;
  std::vector<UiScreenCatalogue::Screen> screens = UiScreenCatalogue::Screens();
  for (const auto& more : {LevelSelectCatalogue::Screens(), MenuScreens::Catalogue()}) {
    screens.insert(screens.end(), more.begin(), more.end());
  }
  for (const UiScreenCatalogue::Screen& screen : screens) {
    for (std::string_view language : LanguageManager::availableLanguages) {
      for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        CheckScreen(screen, language, size, atlas, failures, checked);
      }
    }
  }
  EXPECT_EQ(failures.str(), "");
  // The gallery's 40-odd texts, the panels' and the menus' in three languages and two shapes.
  EXPECT_GT(checked, 600);
}

}  // namespace
}  // namespace jelly
