#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "httpclient/curl_handles.h"
#include "httpclient/proxy_settings.h"

namespace lumotern::httpclient {

class Engine;

// An easy handle and the multi handle it runs in. The multi handle holds the live connections,
// and lets a waiting transfer be woken from another thread.
struct TransferHandles {
    EasyHandle easy;
    MultiHandle multi;
};

// Transfer handles borrowed from the pool for one call; they go back (with their live
// connections) when the lease ends.
class EasyLease {
public:
    EasyLease(Engine& engine, TransferHandles handles) : engine_(&engine), handles_(std::move(handles)) {}
    ~EasyLease();
    EasyLease(const EasyLease&) = delete;
    EasyLease& operator=(const EasyLease&) = delete;

    CURL* get() const { return handles_.easy.get(); }
    CURLM* multi() const { return handles_.multi.get(); }

private:
    Engine* engine_;
    TransferHandles handles_;
};

// Process-wide libcurl state: a pool of transfer handles (each keeps its idle connections) and a
// share object for DNS answers and TLS sessions, guarded by locks so threads can use it at once.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A handle with the client's fixed settings applied, or null when libcurl is out of memory.
    // Each hop sets all of its own options again, so a reused handle carries nothing over.
    std::unique_ptr<EasyLease> Lease();
    const ProxySettings& proxies() const { return proxies_; }

private:
    friend class EasyLease;
    void Return(TransferHandles handles);

    static void LockShared(CURL*, curl_lock_data data, curl_lock_access, void* user);
    static void UnlockShared(CURL*, curl_lock_data data, void* user);

    std::array<std::mutex, CURL_LOCK_DATA_LAST> share_locks_;
    ShareHandle share_;
    std::mutex pool_lock_;
    std::vector<TransferHandles> idle_;
    ProxySettings proxies_;
};

}  // namespace lumotern::httpclient
