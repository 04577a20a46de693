/*
 * Works out where the database file lives. A non-empty LUMOTERN_DB_PATH is used as given.
 * Otherwise the file goes in a per-user config directory chosen per platform, falling back to the
 * current directory, with Lumotern/lumotern.db appended and the result lexically normalized.
 */
#include "database/config.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace lumotern::database {
namespace {

// An empty variable counts the same as an unset one, so HOME="" falls through to the next choice.
std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path UserConfigDir() {
    auto home = NonEmptyEnv("HOME");
#ifdef __APPLE__
    if (home) {
        return std::filesystem::path(*home) / "Library/Application Support";
    }
#else
    // A relative XDG_CONFIG_HOME is ignored, so the path falls through to HOME/.config.
    if (auto xdg = NonEmptyEnv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return *xdg;
    }
    if (home) {
        return std::filesystem::path(*home) / ".config";
    }
#endif
    return ".";
}

}  // namespace

std::string DatabasePath() {
    if (auto explicit_path = NonEmptyEnv("LUMOTERN_DB_PATH")) {
        return *explicit_path;
    }
    return (UserConfigDir() / "Lumotern" / "lumotern.db").lexically_normal().string();
}

}  // namespace lumotern::database
