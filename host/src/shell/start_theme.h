#pragma once

#include <string_view>

namespace lumotern::shell {

// Whether the page will draw itself dark, from the stored theme setting ("light", "dark" or
// anything else for "auto") and the desktop's preference. The page decides the same way.
bool StartsDark(std::string_view stored_theme, bool desktop_prefers_dark);

// The desktop's dark preference as GTK reports it: the application-wide dark flag, or a theme
// whose name marks its dark variant. Main thread only.
bool DesktopPrefersDark();

}  // namespace lumotern::shell
