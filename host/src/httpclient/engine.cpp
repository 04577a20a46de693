#include "httpclient/engine.h"

namespace lumotern::httpclient {
namespace {

// Idle handles kept for reuse; more concurrent calls than this still work, their handles are
// simply closed afterwards.
constexpr std::size_t kMaxIdleHandles = 16;

void InitialiseLibcurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ApplyFixedSettings(CURL* easy, CURLSH* share) {
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
}

}  // namespace

EasyLease::~EasyLease() { engine_->Return(std::move(handle_)); }

Engine::Engine() : proxies_(ProxySettings::FromEnvironment()) {
    InitialiseLibcurlOnce();
    share_.reset(curl_share_init());
    if (share_) {
        curl_share_setopt(share_.get(), CURLSHOPT_LOCKFUNC, &Engine::LockShared);
        curl_share_setopt(share_.get(), CURLSHOPT_UNLOCKFUNC, &Engine::UnlockShared);
        curl_share_setopt(share_.get(), CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
}

void Engine::LockShared(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Engine*>(user)->share_locks_[data].lock();
}

void Engine::UnlockShared(CURL*, curl_lock_data data, void* user) {
    static_cast<Engine*>(user)->share_locks_[data].unlock();
}

std::unique_ptr<EasyLease> Engine::Lease() {
    EasyHandle handle;
    {
        const std::lock_guard guard(pool_lock_);
        if (!idle_.empty()) {
            handle = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!handle) {
        handle.reset(curl_easy_init());
        if (!handle) return nullptr;
        ApplyFixedSettings(handle.get(), share_.get());
    }
    return std::make_unique<EasyLease>(*this, std::move(handle));
}

void Engine::Return(EasyHandle handle) {
    const std::lock_guard guard(pool_lock_);
    if (idle_.size() < kMaxIdleHandles) idle_.push_back(std::move(handle));
}

}  // namespace lumotern::httpclient
