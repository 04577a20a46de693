#include "shell/interface_context.h"

#include <memory>

#include "shell/interface_scheme.h"

namespace lumotern::shell {
namespace {

struct PressureSettingsFree {
    void operator()(WebKitMemoryPressureSettings* settings) const { webkit_memory_pressure_settings_free(settings); }
};

// WebKit sizes its limits for a browser on the machine's whole memory, so the page process of the
// interface never feels any pressure and keeps its garbage, caches and compiled code for good.
// With a limit near its own size it collects garbage, drops its caches and discards compiled code
// at each poll: about 5 MB less once idle, for a collection and some recompiling every 10 s.
constexpr guint kPageMemoryLimitMb = 100;
constexpr double kConservativeShare = 0.1;
constexpr double kStrictShare = 0.2;
constexpr double kPollSeconds = 10;

}  // namespace

GObjectPtr<WebKitWebContext> CreateInterfaceContext() {
    std::unique_ptr<WebKitMemoryPressureSettings, PressureSettingsFree> pressure(webkit_memory_pressure_settings_new());
    webkit_memory_pressure_settings_set_memory_limit(pressure.get(), kPageMemoryLimitMb);
    webkit_memory_pressure_settings_set_conservative_threshold(pressure.get(), kConservativeShare);
    webkit_memory_pressure_settings_set_strict_threshold(pressure.get(), kStrictShare);
    webkit_memory_pressure_settings_set_poll_interval(pressure.get(), kPollSeconds);
    GObjectPtr<WebKitWebContext> context(
        WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", pressure.get(), nullptr)));

    RegisterInterfaceScheme(context.get());
    // One local page: nothing to gain from keeping other pages' resources around.
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_set_spell_checking_enabled(context.get(), FALSE);
    return context;
}

}  // namespace lumotern::shell
