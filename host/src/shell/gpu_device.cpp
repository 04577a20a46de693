/*
 * Reports a GPU when dev_dir holds nvidiactl or a dri entry named like renderD128. Errors, such as
 * a missing dri directory, count as no device.
 */
#include "shell/gpu_device.h"

#include <string>

namespace lumotern::shell {

bool HasGpuDevice(const std::filesystem::path& dev_dir) {
    std::error_code ignored;
    if (std::filesystem::exists(dev_dir / "nvidiactl", ignored)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(dev_dir / "dri", ignored)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace lumotern::shell
