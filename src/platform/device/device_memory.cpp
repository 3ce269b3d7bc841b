// The memory figures of the device: the total, and the kernel's report that the ad layer reads
// for the available memory before it asks for a full-screen ad.
#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/device/device.h"

namespace pf {

namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

std::string_view withoutLeadingSpace(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// The number of kB on the line "Name:   12345 kB", if the line is that field.
std::optional<long long> fieldKb(std::string_view line, std::string_view name) {
  line = withoutLeadingSpace(line);
  if (!line.starts_with(name) || line.substr(name.size()).rfind(':', 0) != 0) return std::nullopt;
  line = withoutLeadingSpace(line.substr(name.size() + 1));
  long long kb = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kb);
  if (error != std::errc() || end == line.data()) return std::nullopt;
  return kb;
}

bool isMemAvailableLine(std::string_view line) {
  line = withoutLeadingSpace(line);
  return line.starts_with("MemAvailable:");
}

}  // namespace

int Device::totalMemoryMB() const {
  if (totalMemorySet_) return *totalMemorySet_;
  if (totalMemoryRead_) return *totalMemoryRead_;
  int megabytes = 0;
  std::string report;
  if (readFile(memoryReportPath_, report)) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
      if (auto kb = fieldKb(line, "MemTotal")) {
        megabytes = static_cast<int>(std::min<long long>(*kb / 1024, std::numeric_limits<int>::max()));
        break;
      }
    }
  }
  totalMemoryRead_ = megabytes;
  return megabytes;
}

std::string Device::memoryReport() const {
  std::string replacement;
  if (memAvailable_ == MemAvailable::Replaced) {
    replacement = fmt::format("MemAvailable:   {:>8} kB", static_cast<long long>(memAvailableMB_) * 1024);
  }
  std::string file;
  if (!readFile(memoryReportPath_, file)) return replacement.empty() ? std::string() : replacement + '\n';

  std::string out;
  out.reserve(file.size() + 32);
  bool replaced = false;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (memAvailable_ != MemAvailable::FromFile && isMemAvailableLine(line)) {
      if (memAvailable_ == MemAvailable::Removed || replaced) continue;
      line = replacement;
      replaced = true;
    }
    out += line;
    out += '\n';
  }
  // A report without the line gets it, as a device with that much memory free would show.
  if (memAvailable_ == MemAvailable::Replaced && !replaced) out += replacement + '\n';
  return out;
}

bool Device::hasMemoryReport() const {
  std::error_code ec;
  return memAvailable_ == MemAvailable::Replaced || std::filesystem::exists(memoryReportPath_, ec);
}

void Device::setMemoryReportPath(std::filesystem::path path) {
  memoryReportPath_ = std::move(path);
  totalMemoryRead_.reset();
}

void Device::overrideMemAvailableMB(std::optional<int> megabytes) {
  memAvailable_ = megabytes ? MemAvailable::Replaced : MemAvailable::Removed;
  memAvailableMB_ = megabytes.value_or(0);
}

void Device::clearMemAvailableOverride() { memAvailable_ = MemAvailable::FromFile; }

}  // namespace pf
