#include "scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lumotern::fuzz {

const std::string& ScratchDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumotern-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return pattern;
    }();
    return dir;
}

}  // namespace lumotern::fuzz
