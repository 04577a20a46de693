#pragma once

#include <webkit2/webkit2.h>

namespace lumotern::shell {

inline constexpr const char* kInterfaceScheme = "app";
inline constexpr const char* kInterfaceUri = "app://lumotern/";

// Serves the embedded interface bundle under app:// and marks the scheme secure, so the
// page is a secure context (crypto.randomUUID, clipboard) without touching the disk.
void RegisterInterfaceScheme(WebKitWebContext* context);

}  // namespace lumotern::shell
