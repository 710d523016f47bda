#pragma once

#include <filesystem>

#include "engine/Log.h"
#include "image/Image.h"

namespace jelly {

// Writes the image as a PNG file; false (logged) when the image is empty or the file cannot be
// written.
bool WritePng(const Image& image, const std::filesystem::path& path, Log& log);
// RGBA, top row first; empty (logged) when the file is missing or no PNG picture.
Image ReadPng(const std::filesystem::path& path, Log& log);

}  // namespace jelly
