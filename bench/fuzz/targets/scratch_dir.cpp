#include "scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lumotern::fuzz {
namespace {

// Destroyed after every static that was built using it, so the store inside is closed first.
struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumotern-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = std::move(pattern);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& ScratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace lumotern::fuzz
