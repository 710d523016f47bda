/*
 * Collects quads in drawing order and turns them into few batches that still look as if drawn in
 * that order. `BeginElement` sets the clip, and `AddQuad` groups quads of one texture into
 * elements with common bounds. `Finish` gives overlapping elements rising depths, sorts by depth,
 * texture and clip, and writes vertices, indices and batches. It then empties the builder, so
 * picture ids and clip indices hold for one round.
 */
#include "engine/ui/MeshBuilder.h"

#include <algorithm>

namespace jelly::ui {

// Colour is multiplied by alpha before rounding, with red in the lowest byte: (1, 0.5, 0, 0.5)
// gives bytes 128, 64, 0, 128, or 0x80004080.
std::uint32_t PackPremultiplied(const glm::vec4& color) {
  const float a = std::clamp(color.w, 0.0f, 1.0f);
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(color.x * a) | byte(color.y * a) << 8 | byte(color.z * a) << 16 | byte(a) << 24;
}

// Pictures are matched by pointer, so adding the same one twice returns the same id.
TextureId MeshBuilder::AddPicture(std::shared_ptr<const jelly::Image> picture) {
  const auto found = std::find(pictures_.begin(), pictures_.end(), picture);
  if (found != pictures_.end()) {
    return PictureTexture(static_cast<int>(found - pictures_.begin()));
  }
  pictures_.push_back(std::move(picture));
  return PictureTexture(static_cast<int>(pictures_.size()) - 1);
}

void MeshBuilder::BeginElement(const Rect* clip) {
  newElement_ = true;
  if (clip == nullptr) {
    currentClip_ = -1;
    return;
  }
  // Only the latest clip is compared, which is enough for neighbours under one mask to share an
  // index.
  if (clips_.empty() || clips_.back().min != clip->min || clips_.back().max != clip->max) {
    clips_.push_back(*clip);
  }
  currentClip_ = static_cast<int>(clips_.size()) - 1;
}

void MeshBuilder::AddQuad(TextureId texture, const Rect& screen, const Rect& uv,
                          const glm::vec4& color) {
  // Returns before `newElement_` is cleared, so an invisible quad neither creates an element nor
  // widens its bounds.
  if (color.w <= 0.0f || screen.max.x <= screen.min.x || screen.max.y <= screen.min.y) {
    return;
  }
  // An element has one texture, so a change of texture within a widget splits it. The split parts
  // keep the same clip.
  if (newElement_ || elements_.empty() || elements_.back().texture != texture) {
    elements_.push_back(
        {texture, currentClip_, screen, static_cast<std::uint32_t>(quads_.size()), 0, 0});
    newElement_ = false;
  }
  Element& e = elements_.back();
  e.bounds = e.bounds.Union(screen);
  ++e.quadCount;
  quads_.push_back({screen, uv, PackPremultiplied(color)});
}

void MeshBuilder::Finish(DrawList& out) {
  // `Clear` would otherwise lose the scale the caller has set.
  const float scale = out.largestScale;
  out.Clear();
  out.largestScale = scale;
  // Each element goes one layer above every earlier element it overlaps, unless that element
  // shares its texture and clip (then they may share a batch).
  const std::size_t n = elements_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Element& e = elements_[i];
    int depth = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const Element& o = elements_[j];
      // An earlier element below the current depth cannot raise it, so its overlap test is
      // skipped. For example, a label over a panel gets depth 1, a second panel apart from both
      // gets 0, and the two panels can share a batch.
      if (o.depth >= depth && o.bounds.Overlaps(e.bounds)) {
        const bool same = o.texture == e.texture && o.clip == e.clip;
        depth = std::max(depth, o.depth + (same ? 0 : 1));
      }
    }
    e.depth = depth;
  }
  order_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    order_[i] = static_cast<std::uint32_t>(i);
  }
  // Stability matters: overlapping elements with the same texture and clip may have equal depth,
  // and must keep their order. Elements of equal depth that differ in texture or clip do not
  // overlap, so they can be reordered freely.
  std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const Element& x = elements_[a];
    const Element& y = elements_[b];
    if (x.depth != y.depth) {
      return x.depth < y.depth;
    }
    if (x.texture != y.texture) {
      return x.texture < y.texture;
    }
    return x.clip < y.clip;
  });

  out.vertices.reserve(quads_.size() * 4);
  out.indices.reserve(quads_.size() * 6);
  for (std::uint32_t index : order_) {
    const Element& e = elements_[index];
    // Clips are compared by value, so equal rectangles stored under different indices still join
    // one batch.
    if (out.batches.empty() || out.batches.back().texture != e.texture ||
        out.batches.back().clipped != (e.clip >= 0) ||
        (e.clip >= 0 && (out.batches.back().clip.min != clips_[e.clip].min ||
                         out.batches.back().clip.max != clips_[e.clip].max))) {
      Batch batch;
      batch.texture = e.texture;
      batch.firstIndex = static_cast<std::uint32_t>(out.indices.size());
      batch.clipped = e.clip >= 0;
      if (batch.clipped) {
        batch.clip = clips_[e.clip];
      }
      out.batches.push_back(batch);
    }
    Batch& batch = out.batches.back();
    for (std::uint32_t q = e.firstQuad; q < e.firstQuad + e.quadCount; ++q) {
      const Quad& quad = quads_[q];
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      // uv.min is the texture's top-left of the quad, drawn at the quad's top-left.
      out.vertices.push_back({quad.screen.min, {quad.uv.min.x, quad.uv.max.y}, quad.color});
      out.vertices.push_back(
          {{quad.screen.max.x, quad.screen.min.y}, {quad.uv.max.x, quad.uv.max.y}, quad.color});
      out.vertices.push_back({quad.screen.max, {quad.uv.max.x, quad.uv.min.y}, quad.color});
      out.vertices.push_back(
          {{quad.screen.min.x, quad.screen.max.y}, {quad.uv.min.x, quad.uv.min.y}, quad.color});
      // Corners run bottom-left, bottom-right, top-right, top-left, making two counter-clockwise
      // triangles with y upwards. The second quad has base 4 and adds 4, 5, 6 and 4, 6, 7.
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        out.indices.push_back(base + k);
      }
      batch.indexCount += 6;
    }
  }
  // The draw list takes over the shared pointers, keeping the pictures alive while its batches
  // refer to them by index.
  out.pictures = std::move(pictures_);
  pictures_.clear();
  quads_.clear();
  elements_.clear();
  clips_.clear();
  currentClip_ = -1;
  newElement_ = true;
}

}  // namespace jelly::ui
