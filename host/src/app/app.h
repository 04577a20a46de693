#pragma once

#include <atomic>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/kept_responses.h"
#include "app/window_shell.h"
#include "database/db.h"
#include "database/row_sink.h"
#include "database/value.h"
#include "httpclient/client.h"
#include "support/error.h"

namespace lumotern::app {

// The one host object: owns the store and the HTTP client for the life of the process.
// Lifecycle callbacks are called by the shell; the operations below are the bridge and may be
// called from many threads at once.
class App {
public:
    // Diagnostic lines go to out (standard output in the executables).
    explicit App(WindowShell& shell);
    App(WindowShell& shell, std::ostream& out);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the store on a thread of its own and returns at once.
    void startup();
    // Blocks until the store thread started by startup has finished (published or failed).
    void WaitForStartup();
    // Title, saved bounds, then shows the window.
    void domReady();
    // Saves the bounds; always false, so the quit goes ahead.
    bool beforeClose();
    // Closes the store. No bridge call may be running or arrive afterwards.
    void shutdown();

    Result<std::vector<database::Row>> DBSelect(std::string_view query, database::Arguments args) const;
    // The same rows handed to sink while they are read (see DB::SelectEach).
    Status DBSelectEach(std::string_view query, database::Arguments args, database::RowSink& sink) const;
    Status DBExecute(std::string_view statement, database::Arguments args) const;
    Status DBBatch(std::vector<database::BatchStatement> statements) const;
    Result<httpclient::HttpResponse> MakeHttpRequest(std::string_view method, std::string_view url,
                                                     const std::map<std::string, std::string>& headers,
                                                     std::string_view body, std::string_view body_type,
                                                     const httpclient::ExchangeOptions& options = {}) const;
    void CancelHttpRequest(const std::string& exchange_id) const;
    // The response of a named exchange, held for the write that stores it (see KeptResponses).
    void KeepResponse(std::string exchange_id, httpclient::HttpResponse response);
    std::optional<httpclient::HttpResponse> TakeKeptResponse(const std::string& exchange_id);
    // For the quit: exchanges in flight fail at once, so the calls waiting on them end.
    void abortExchanges();
    Result<std::string> OpenFileDialog() const;

private:
    void OpenStore();
    void WriteLine(std::string_view line);

    WindowShell& shell_;
    std::ostream& out_;
    httpclient::HttpClient http_;
    // A send's write follows its response at once; a few cover sends from several tabs.
    KeptResponses kept_responses_{4};
    std::unique_ptr<database::DB> store_;     // owned; written only by the store thread
    std::atomic<const database::DB*> db_{nullptr};  // published once the store is migrated
    bool started_ = false;
    std::jthread store_thread_;
};

}  // namespace lumotern::app
