#pragma once

#include <filesystem>

namespace lumotern::shell {

// Whether the machine has a graphics device that GL can render on: a DRM render node or the
// NVIDIA driver's control device under dev_dir. Without one, GL is emulated on the CPU.
bool HasGpuDevice(const std::filesystem::path& dev_dir = "/dev");

}  // namespace lumotern::shell
