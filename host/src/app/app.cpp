/*
 * Implements the host object on top of a store that appears late. startup launches a thread that
 * opens the store, keeps ownership in store_ and then publishes a raw pointer through the atomic
 * db_. domReady, beforeClose and every bridge database call load that pointer with acquire
 * ordering and skip or fail while it is still null. shutdown joins the store thread before it
 * unpublishes and closes the store, so a close never races an open. HTTP calls go straight to the
 * client, kept responses go to a bounded holder, and diagnostic lines from any thread pass through
 * one mutex.
 */
#include "app/app.h"

#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "database/config.h"
#include "database/window.h"

namespace lumotern::app {
namespace {

constexpr const char* kAppName = "Lumotern";
constexpr std::int64_t kMinWidth = 960;
constexpr std::int64_t kMinHeight = 640;

// A single lock shared by every App, so lines written from the store thread and from the shell's
// threads never interleave, even when two Apps share a stream.
std::mutex output_mutex;

// Rethrows the captured fault only to classify it: a std::exception gives its what() text, and
// anything else gives a fixed phrase.
std::string Describe(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown fault";
    }
}

}  // namespace

App::App(WindowShell& shell) : App(shell, std::cout) {}

App::App(WindowShell& shell, std::ostream& out)
    : shell_(shell), out_(out), http_(std::chrono::seconds(30)) {}

// Joining here means OpenStore has finished before any member is destroyed, so it never writes
// into a store_ or db_ that is being torn down, even when shutdown was never called.
App::~App() { WaitForStartup(); }

void App::WriteLine(std::string_view line) {
    std::lock_guard lock(output_mutex);
    out_ << line << '\n' << std::flush;
}

void App::startup() {
    // The store is opened once per process, however often the shell reports a start.
    if (started_) return;
    started_ = true;
    // The thread fills store_ before it publishes db_, so other threads see either null or a store
    // that Initialize has fully built.
    store_thread_ = std::jthread([this] { OpenStore(); });
}

void App::WaitForStartup() {
    if (store_thread_.joinable()) store_thread_.join();
}

void App::OpenStore() {
    const std::string path = database::DatabasePath();
    WriteLine(fmt::format("[{}] Initializing database at: {}", kAppName, path));
    auto store = database::DB::Initialize(path);
    // On failure nothing is published: db_ stays null, and every database bridge call reports
    // "database not initialized" for the rest of the process.
    if (!store) {
        WriteLine(fmt::format("Error initializing database: {}", store.error().message));
        return;
    }
    store_ = std::move(*store);
    // The release store pairs with the acquire loads in the readers, so a thread that sees the
    // pointer also sees everything Initialize wrote.
    db_.store(store_.get(), std::memory_order_release);
}

void App::domReady() {
    shell_.SetTitle(kAppName);
    // While the store is still opening, or after it failed, the window is shown with the shell's
    // own size and position.
    if (const database::DB* db = db_.load(std::memory_order_acquire)) {
        if (auto bounds = database::GetWindowBounds(db, kMinWidth, kMinHeight)) {
            // Size and position are independent: either may be restored without the other.
            if (bounds->HasSize) shell_.SetSize(static_cast<int>(bounds->Width), static_cast<int>(bounds->Height));
            if (bounds->HasPos) shell_.SetPosition(static_cast<int>(bounds->X), static_cast<int>(bounds->Y));
        }
    }
    shell_.Show();
}

bool App::beforeClose() {
    try {
        // No pointer means nothing is saved, and the quit proceeds anyway.
        if (const database::DB* db = db_.load(std::memory_order_acquire)) {
            const WindowSize size = shell_.GetSize();
            const WindowPosition position = shell_.GetPosition();
            // A failed save must not hold up the quit.
            (void)database::SaveWindowBounds(db, size.width, size.height, position.x, position.y);
        }
    } catch (...) {
        // The fault is only logged, and false is still returned below.
        WriteLine(fmt::format("Recovered from panic in beforeClose: {}", Describe(std::current_exception())));
    }
    return false;
}

void App::shutdown() {
    try {
        // Waiting first keeps store_ stable, and it lets the exchange below catch a pointer that
        // is published late rather than miss it.
        WaitForStartup();
        // Unpublished first, so a late call fails cleanly instead of using a closed store.
        if (db_.exchange(nullptr, std::memory_order_acq_rel) != nullptr) {
            // Only the call that swaps out a non-null pointer closes the store, so a second
            // shutdown, or one after a failed open, does nothing.
            WriteLine("Closing database connection...");
            (void)store_->Close();
        }
    } catch (...) {
        WriteLine(fmt::format("Recovered from panic in shutdown: {}", Describe(std::current_exception())));
    }
}

Result<std::vector<database::Row>> App::DBSelect(std::string_view query, database::Arguments args) const {
    // The pointer is loaded once into a local, so the null check and the call use the same value;
    // the store is not kept alive by this load, which is why no call may overlap shutdown.
    const database::DB* db = db_.load(std::memory_order_acquire);
    if (db == nullptr) return Fail("database not initialized");
    return db->Select(query, std::move(args));
}

Status App::DBSelectEach(std::string_view query, database::Arguments args, database::RowSink& sink) const {
    const database::DB* db = db_.load(std::memory_order_acquire);
    if (db == nullptr) return Fail("database not initialized");
    return db->SelectEach(query, std::move(args), sink);
}

Status App::DBExecute(std::string_view statement, database::Arguments args) const {
    const database::DB* db = db_.load(std::memory_order_acquire);
    if (db == nullptr) return Fail("database not initialized");
    return db->Execute(statement, std::move(args));
}

Status App::DBBatch(std::vector<database::BatchStatement> statements) const {
    const database::DB* db = db_.load(std::memory_order_acquire);
    if (db == nullptr) return Fail("database not initialized");
    return db->Batch(std::move(statements));
}

Result<httpclient::HttpResponse> App::MakeHttpRequest(std::string_view method, std::string_view url,
                                                      const std::map<std::string, std::string>& headers,
                                                      std::string_view body, std::string_view body_type,
                                                      const httpclient::ExchangeOptions& options) const {
    return http_.MakeRequest(method, url, headers, body, body_type, options);
}

void App::CancelHttpRequest(const std::string& exchange_id) const { http_.Cancel(exchange_id); }

void App::KeepResponse(std::string exchange_id, httpclient::HttpResponse response) {
    kept_responses_.Keep(std::move(exchange_id), std::move(response));
}

std::optional<httpclient::HttpResponse> App::TakeKeptResponse(const std::string& exchange_id) {
    return kept_responses_.Take(exchange_id);
}

// Cancels every exchange in flight on the shared client, so the MakeHttpRequest calls blocked on
// them return with a failure.
void App::abortExchanges() { http_.CancelAll(); }

Result<std::string> App::OpenFileDialog() const { return shell_.OpenFileDialog(); }

}  // namespace lumotern::app
