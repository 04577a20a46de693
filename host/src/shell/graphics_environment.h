#pragma once

namespace lumotern::shell {

// Without a graphics device the page is painted on the CPU, yet GTK and WebKit's process launcher
// still open a GL display to look for one, and that loads Mesa's software rasteriser and LLVM into
// the window's process (about 25 MB) for nothing. Sets the variables that skip those probes, each
// only where the user has not set it. Call before GTK or WebKit start and before any other thread.
void SkipGraphicsProbes(bool has_gpu_device);

}  // namespace lumotern::shell
