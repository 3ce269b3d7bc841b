#pragma once
// Writing a picture held in memory as a PNG file (charts and other pictures tools draw).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pf {

/// Writes `pixels` (row by row from the top-left, each 0xAARRGGBB) of a `width` x `height`
/// picture to `file`. False, with `error` set, when it cannot.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels,
              std::string& error);

}  // namespace pf
