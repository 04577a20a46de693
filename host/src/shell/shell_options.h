#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lumotern::shell {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
};

// How the one window looks and behaves at start.
struct WindowOptions {
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    // Painted behind the page until it draws: background in the dark theme, light_background in
    // the light one.
    Rgba background;
    Rgba light_background;
};

// What the shell calls back into the application. Page and quit hooks run on the GTK main
// thread unless noted; answer may be called from any thread, once.
struct ShellHooks {
    // The window exists (hidden) and the page starts loading.
    std::function<void()> startup;
    // The page has drawn its first content (or has loaded and stayed silent for a while); once
    // per load of the page. The window is still hidden.
    std::function<void()> dom_ready;
    // Runs on a thread of its own; true vetoes the quit.
    std::function<bool()> before_close;
    // One bridge call message; its answer text goes to answer.
    std::function<void(std::string message, std::function<void(std::string answer)> answer)> call;
};

}  // namespace lumotern::shell
