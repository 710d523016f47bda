// Checks a screenshot of a showcase stage: the frame is drawn, the world's sky is behind it, and
// the world's ground, the blob and (where asked) a laser beam show.
//   ScreenshotCheck FILE.png forest|ice|desert [--beam]
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/CommandLineHelp.h"
#include "looks/WorldPalette.h"

namespace {

using jelly::WorldKind;
using jelly::WorldPalette;

// The blob's and the beam's colours as the game gives them.
constexpr glm::vec3 kBlob{0.62f, 0.36f, 0.86f};
constexpr glm::vec3 kBeam{1.0f, 0.15f, 0.10f};

// Pixels are stored row by row with the top row first, as stb_image delivers them, and each
// channel runs from 0 to 1.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<glm::vec3> pixels;

  // In a picture 100 wide, x = 3 and y = 2 give index 203. There is no range check, so callers
  // stay inside width and height.
  glm::vec3 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Gives a fraction of all pixels, which keeps the thresholds independent of the resolution:
  // 0.002 of a 1000 x 500 picture is 1000 pixels. It needs at least one pixel, as it divides by
  // their number.
  float Share(const std::function<bool(const glm::vec3&)>& test) const {
    const auto n = std::count_if(pixels.begin(), pixels.end(), test);
    return static_cast<float>(n) / static_cast<float>(pixels.size());
  }
};

bool Load(const char* path, Picture& picture) {
  int channels = 0;
  // Asking for 3 channels makes stb_image convert grey or transparent files too, so the stride of
  // 3 below holds for each of them. The deleter frees the buffer on every way out.
  std::unique_ptr<unsigned char, void (*)(void*)> data(
      stbi_load(path, &picture.width, &picture.height, &channels, 3), stbi_image_free);
  if (!data) {
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height;
  for (std::size_t i = 0; i < n; ++i) {
    // Appends, so the picture passed in has to start without pixels.
    picture.pixels.emplace_back(data.get()[i * 3] / 255.0f, data.get()[i * 3 + 1] / 255.0f,
                                data.get()[i * 3 + 2] / 255.0f);
  }
  return true;
}

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z}) <= tolerance;
}

// The same colour under another light: the share of each channel matches.
bool SameHue(const glm::vec3& pixel, const glm::vec3& colour, float tolerance) {
  // Dividing by the sum removes brightness. The blob's colour sums to 1.84 and gives shares of
  // about 0.34, 0.20 and 0.47; at half the light, 0.31, 0.18, 0.43 gives the same. Pixels with a
  // sum of 0.3 or less are refused before the division, because their shares are mostly noise.
  const float sum = pixel.x + pixel.y + pixel.z;
  return sum > 0.3f && Near(pixel / sum, colour / (colour.x + colour.y + colour.z), tolerance);
}

// The median of a row, channel by channel (a beam or a button across it does not move it).
glm::vec3 RowMedian(const Picture& picture, int y) {
  glm::vec3 median;
  for (int c = 0; c < 3; ++c) {
    std::vector<float> values;
    for (int x = 0; x < picture.width; ++x) {
      values.push_back(picture.at(x, y)[c]);
    }
    // Only the middle value has to be in its place, so a full sort is not needed.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    median[c] = values[values.size() / 2];
  }
  return median;
}

struct Check {
  const char* what;
  bool ok;
};

constexpr const char* kUsage = "usage: jelly_screenshot_check FILE.png forest|ice|desert [--beam]";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto help = [] {
    const jelly::CommandLineHelp::Option options[] = {
        {"--beam", "", "A laser beam must show too."},
    };
    return jelly::CommandLineHelp::Text(
        kUsage,
        "Checks a screenshot of a showcase stage: the frame is drawn, the world's sky is behind "
        "it, and the world's ground and the blob show. Exit codes: 0 it holds, 1 a check fails, "
        "2 bad arguments.",
        options);
  };
  // Comes before the argument count, so that asking for help works without a file or a world.
  if (const auto answered =
          jelly::CommandLineHelp::Answer(args, "jelly_screenshot_check", help, std::cout)) {
    return *answered;
  }
  if (argc < 3) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  Picture picture;
  if (!Load(argv[1], picture)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string world = argv[2];
  // Any word other than ice or desert selects the forest palette.
  const WorldPalette& palette = WorldPalette::Of(world == "ice"      ? WorldKind::Ice
                                                 : world == "desert" ? WorldKind::Desert
                                                                     : WorldKind::Forest);
  const bool beam = argc > 3 && std::string(argv[3]) == "--beam";

  // The corner pixel serves as the background: a frame of one flat colour has no pixel far from it
  // and fails the first check.
  const glm::vec3 corner = picture.at(0, 0);
  // The top of a ground block faces straight up: its lit colour follows from the world's light.
  const jelly::RenderSettings& light = palette.light;
  // The light direction points away from the light, so it is reversed. For a face with normal (0,
  // 1, 0) the diffuse factor is then just the y part, held at 0 when the light comes from below.
  const glm::vec3 toLight = -glm::normalize(light.lightDirection);
  const glm::vec3 lit =
      glm::vec3(palette.top) *
      (light.ambientSky + light.lightColor * light.lightIntensity * std::max(toLight.y, 0.0f));
  // A screenshot cannot hold more than 1 per channel, so an overlit colour is cut off in the same
  // way before comparing.
  const glm::vec3 groundTop = glm::min(lit, glm::vec3(1.0f));

  const Check checks[] = {
      {"the frame is drawn",
       picture.Share([&](const glm::vec3& p) { return !Near(p, corner, 0.1f); }) > 0.05f},
      {"the sky's top colour is at the top",
       Near(RowMedian(picture, 0), glm::vec3(palette.skyTop), 0.03f)},
      {"the sky's foot colour is lower down",
       Near(RowMedian(picture, picture.height - 1), glm::vec3(palette.skyBottom), 0.08f)},
      {"the world's ground shows",
       picture.Share([&](const glm::vec3& p) { return Near(p, groundTop, 0.05f); }) > 0.02f},
      {"the blob shows",
       picture.Share([](const glm::vec3& p) { return SameHue(p, kBlob, 0.07f); }) > 0.002f},
      {"a laser beam shows", !beam || picture.Share([](const glm::vec3& p) {
         // Without --beam this entry passes at once and the pixels are not searched.
         return SameHue(p, kBeam, 0.04f);
       }) > 0.005f},
  };
  // Goes through all entries instead of stopping at the first failure, so one run reports
  // everything that is wrong.
  int failed = 0;
  for (const Check& check : checks) {
    if (!check.ok) {
      std::fprintf(stderr, "%s: fails: %s\n", argv[1], check.what);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
