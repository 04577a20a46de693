/*
 * Checks HasGpuDevice against a fake device folder. Each case creates small files under a fresh
 * temporary directory and states whether a GPU should be found: a render node or the NVIDIA device
 * files count, and a lone display card or no dri folder does not.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/gpu_device.h"

namespace lumotern::shell {
namespace {

// PrintTo lets gtest show the case's name instead of its raw bytes.
struct DeviceCase {
    const char* name;
    std::vector<std::string> entries;  // files to create under a fake /dev
    bool has_gpu;
    friend void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }
};

class GpuDevice : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumotern-dev-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the string's own buffer, so pattern then holds the
        // created path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dev_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dev_); }

    std::filesystem::path dev_;
};

TEST_P(GpuDevice, IsFoundOnlyThroughARenderNodeOrTheNvidiaControlDevice) {
    for (const std::string& entry : GetParam().entries) {
        std::filesystem::create_directories((dev_ / entry).parent_path());
        // Each entry becomes a one-byte file, and parent folders such as dri are created first.
        std::ofstream(dev_ / entry).put('\0');
    }
    EXPECT_EQ(HasGpuDevice(dev_), GetParam().has_gpu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GpuDevice,
    ::testing::Values(DeviceCase{"NoDriFolder", {"null", "tty0"}, false},
                      DeviceCase{"DisplayCardWithoutRenderNode", {"dri/card0"}, false},
                      DeviceCase{"RenderNode", {"dri/card0", "dri/renderD128"}, true},
                      DeviceCase{"NvidiaDriverWithoutDri", {"nvidiactl", "nvidia0"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumotern::shell
