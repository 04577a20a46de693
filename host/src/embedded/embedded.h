#pragma once

#include <span>
#include <string_view>

namespace lumotern::embedded {

// One file compiled into the executable; path is relative to its bundle's root.
struct File {
    std::string_view path;
    std::string_view data;
};

// Bundles, each defined by a library generated with lumotern_embed().
std::span<const File> MigrationFiles();
std::span<const File> InterfaceFiles();

}  // namespace lumotern::embedded
