/*
 * Holds the process's libcurl state: a one-time global init, one share object that lets every
 * transfer handle reuse DNS answers and TLS sessions under per-kind locks, and a pool of idle
 * easy/multi pairs. Lease takes or builds a pair, and the EasyLease destructor hands it back
 * through Return.
 */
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
    // Keeps libcurl from using signals for its timeouts, as it must when several threads run
    // transfers.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    // The body is handed over exactly as sent, with no content decoding by libcurl.
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
}

}  // namespace

EasyLease::~EasyLease() { engine_->Return(std::move(handles_)); }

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
    // Each kind of shared data has its own mutex, so DNS lookups and TLS session use do not block
    // each other; the access mode is ignored and every lock is exclusive.
    static_cast<Engine*>(user)->share_locks_[data].lock();
}

void Engine::UnlockShared(CURL*, curl_lock_data data, void* user) {
    static_cast<Engine*>(user)->share_locks_[data].unlock();
}

std::unique_ptr<EasyLease> Engine::Lease() {
    TransferHandles handles;
    {
        const std::lock_guard guard(pool_lock_);
        if (!idle_.empty()) {
            handles = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    // Nothing was idle, so a fresh pair is made and configured. A pooled pair already carries the
    // fixed settings. If either init fails, whatever was made is freed and the caller gets null.
    if (!handles.easy) {
        handles.easy.reset(curl_easy_init());
        handles.multi.reset(curl_multi_init());
        if (!handles.easy || !handles.multi) return nullptr;
        ApplyFixedSettings(handles.easy.get(), share_.get());
    }
    return std::make_unique<EasyLease>(*this, std::move(handles));
}

void Engine::Return(TransferHandles handles) {
    const std::lock_guard guard(pool_lock_);
    // Past the cap, the pair is freed when the parameter is destroyed, and its connections close
    // with it.
    if (idle_.size() < kMaxIdleHandles) idle_.push_back(std::move(handles));
}

}  // namespace lumotern::httpclient
