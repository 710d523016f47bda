/*
 * Turns a picture element into textured quads for the mesh. `Populate` works in the element's
 * local units: it fits the rectangle, slices it if needed, cuts it to the fill amount, and only
 * then maps the quads to screen, shadow first. `DrawSprite` takes the shorter path without
 * fitting, fill or shadow. Both draw a plain rectangle from the white area of glyph page 0 when
 * there is no sprite, so texture and uv must be chosen by the same test.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/ui/RectTransform.h"

namespace jelly::ui {

namespace {

// `area` has y growing upwards while `uv.min` is the texture's top-left, so the top of `area` goes
// with `uv.min.y`.
struct LocalQuad {
  Rect area;
  Rect uv;
};

// Nine quads of a sliced sprite over `r`. A capsule (a frame whose top and bottom borders meet,
// such as a pill or a ring) scales its borders with the short side of `r`, so its ends stay
// round at any height. Borders too large for `r` shrink by one factor on both axes, so rounded
// corners never turn oval.
int SliceQuads(const Rect& r, const Sprite& s, float borderScale, std::array<LocalQuad, 9>& out) {
  const glm::vec2 size = r.size();
  const bool capsule = s.size.y > 0.0f && s.border.y + s.border.w >= s.size.y;
  // Borders are left, top, right, bottom. A capsule 64 high with borders of 32 and 32, drawn at
  // 200 x 40, scales by 40 / 64, giving 20 and 20, which just fill the height.
  glm::vec4 b = s.border * (capsule ? std::min(size.x, size.y) / s.size.y : borderScale);
  // Borders of 30 and 30 in a width of 40 give a factor of 2/3, applied to all four.
  float fit = 1.0f;
  if (b.x + b.z > size.x) {
    fit = std::min(fit, size.x / (b.x + b.z));
  }
  if (b.y + b.w > size.y) {
    fit = std::min(fit, size.y / (b.y + b.w));
  }
  b *= fit;
  const glm::vec2 uvSize = s.uv.size();
  const std::array<float, 4> xs{r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
  // The texture is cut at the sprite's own border widths, not the scaled `b`, so a scaled border
  // still shows the whole border artwork.
  const std::array<float, 4> us{s.uv.min.x, s.uv.min.x + uvSize.x * s.border.x / s.size.x,
                                s.uv.max.x - uvSize.x * s.border.z / s.size.x, s.uv.max.x};
  const std::array<float, 4> ys{r.min.y, r.min.y + b.w, r.max.y - b.y, r.max.y};
  // Runs from max to min because `ys` runs from bottom to top.
  const std::array<float, 4> vs{s.uv.max.y, s.uv.max.y - uvSize.y * s.border.w / s.size.y,
                                s.uv.min.y + uvSize.y * s.border.y / s.size.y, s.uv.min.y};
  int n = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      out[static_cast<std::size_t>(n++)] = {
          {{xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j)]},
           {xs[static_cast<std::size_t>(i) + 1], ys[static_cast<std::size_t>(j) + 1]}},
          {{us[static_cast<std::size_t>(i)], vs[static_cast<std::size_t>(j) + 1]},
           {us[static_cast<std::size_t>(i) + 1], vs[static_cast<std::size_t>(j)]}}};
    }
  }
  return n;
}

// Cuts a quad at `limit` along x (horizontal) or y; false when nothing is left.
bool Cut(LocalQuad& q, float limit, bool horizontal) {
  const int axis = horizontal ? 0 : 1;
  if (q.area.min[axis] >= limit) {
    return false;
  }
  if (q.area.max[axis] > limit) {
    // The uv is cut in the same proportion, so the picture is cropped, not squeezed: x from 0 to
    // 10 with a limit of 4 keeps the first 0.4 of the uv width.
    const float t = (limit - q.area.min[axis]) / (q.area.max[axis] - q.area.min[axis]);
    if (horizontal) {
      q.uv.max.x = q.uv.min.x + t * (q.uv.max.x - q.uv.min.x);
    } else {
      // A vertical cut removes the top, which is the `uv.min.y` side.
      q.uv.min.y = q.uv.max.y - t * (q.uv.max.y - q.uv.min.y);
    }
    q.area.max[axis] = limit;
  }
  return true;
}

}  // namespace

// The type is decided here, once. Assigning `sprite` directly leaves it as it was, and a name the
// atlas lacks gives Simple.
Image& Image::SetSprite(std::string name, const SpriteAtlas& atlas) {
  sprite = std::move(name);
  const Sprite* s = atlas.Get(sprite);
  type = s != nullptr && s->sliced() ? Type::Sliced : Type::Simple;
  return *this;
}

void Image::Populate(const DrawContext& context, const LayoutNode& node) {
  if (node.rect == nullptr) {
    return;
  }
  const Sprite* s = sprite.empty() ? nullptr : context.atlas.Find(sprite, context.log);
  const TextureId texture = s != nullptr ? kAtlasTexture : GlyphPageTexture(0);
  Rect r = node.rect->rect();
  if (preserveAspect && s != nullptr && s->size.x > 0.0f && s->size.y > 0.0f) {
    const glm::vec2 size = r.size();
    // The smaller ratio fits both axes: a 100 x 50 sprite in 200 x 200 scales by 2 to 200 x 100,
    // centred.
    const float k = std::min(size.x / s->size.x, size.y / s->size.y);
    const glm::vec2 fitted = s->size * k;
    const glm::vec2 centre = r.center();
    r = {centre - fitted * 0.5f, centre + fitted * 0.5f};
  }
  std::array<LocalQuad, 9> quads;
  int n = 1;
  if (s != nullptr && type == Type::Sliced && s->sliced()) {
    n = SliceQuads(r, *s, borderScale, quads);
  } else {
    quads[0] = {r, s != nullptr ? s->uv : context.fonts.whiteTexel()};
  }
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill < 1.0f) {
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    // The limit is measured over the whole rectangle, not per slice, so half of a 100 wide bar
    // ends at 50 whichever slices that crosses. At 0 the limit is the near edge and `Cut` drops
    // every quad.
    const float limit = horizontal ? r.min.x + fill * r.size().x : r.min.y + fill * r.size().y;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      LocalQuad q = quads[static_cast<std::size_t>(i)];
      if (Cut(q, limit, horizontal)) {
        // Compacts in place. `kept` never passes `i`, so no quad is overwritten before it is read.
        quads[static_cast<std::size_t>(kept++)] = q;
      }
    }
    n = kept;
  }
  const Affine2& toScreen = node.rect->toScreen();
  const glm::vec4 drawn = DrawnColor(node);
  // All shadow quads are added before the first picture quad; mixing them would lay one slice's
  // shadow over its neighbour.
  if (shadow) {
    glm::vec4 shade = shadowColor;
    // The shadow fades with the picture, including the tint and the group alpha.
    shade.w *= drawn.w;
    // An offset is a distance, so it takes the scale but not the translation.
    const glm::vec2 offset = shadowOffset * toScreen.scale;
    for (int i = 0; i < n; ++i) {
      const LocalQuad& q = quads[static_cast<std::size_t>(i)];
      Rect area = toScreen.Apply(q.area);
      area.min += offset;
      area.max += offset;
      context.mesh.AddQuad(texture, area, q.uv, shade);
    }
  }
  for (int i = 0; i < n; ++i) {
    const LocalQuad& q = quads[static_cast<std::size_t>(i)];
    context.mesh.AddQuad(texture, toScreen.Apply(q.area), q.uv, drawn);
  }
}

// `color` is used as given: no element tint or group alpha is applied here.
void Image::DrawSprite(const DrawContext& context, std::string_view sprite, const Rect& area,
                       const Affine2& toScreen, const glm::vec4& color) {
  const Sprite* s = context.atlas.Find(sprite, context.log);
  std::array<LocalQuad, 9> quads;
  int n = 1;
  if (s != nullptr && s->sliced()) {
    n = SliceQuads(area, *s, 1.0f, quads);
  } else {
    quads[0] = {area, s != nullptr ? s->uv : context.fonts.whiteTexel()};
  }
  const TextureId texture = s != nullptr ? kAtlasTexture : GlyphPageTexture(0);
  for (int i = 0; i < n; ++i) {
    const LocalQuad& q = quads[static_cast<std::size_t>(i)];
    context.mesh.AddQuad(texture, toScreen.Apply(q.area), q.uv, color);
  }
}

}  // namespace jelly::ui
