/*
 * Fixtures for App tests. TempDir creates a private folder and removes it with its contents.
 * RecordingShell logs each window setter as a string and returns a size, position and dialog
 * answer that each test can configure. AppWithStore ties them together: it points LUMOTERN_DB_PATH
 * into the folder and, unless told not to, starts the App and waits for its store.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/window_shell.h"

namespace lumotern::testing {

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern's buffer becomes the path
        // of the created folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumotern-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // Errors are ignored so the destructor never throws during teardown.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Records what the App asks of its window.
class RecordingShell : public app::WindowShell {
public:
    void SetTitle(std::string_view title) override { calls.push_back("title " + std::string(title)); }
    void SetSize(int width, int height) override {
        calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetPosition(int x, int y) override {
        calls.push_back("position " + std::to_string(x) + "," + std::to_string(y));
    }
    app::WindowSize GetSize() override {
        // Lets a test make reading the size throw, which is the fault beforeClose has to survive.
        if (fault_on_read) fault_on_read();
        return size;
    }
    app::WindowPosition GetPosition() override { return position; }
    void Show() override { calls.push_back("show"); }
    Result<std::string> OpenFileDialog() override { return chosen_file; }

    std::vector<std::string> calls;
    app::WindowSize size{1280, 720};
    app::WindowPosition position{0, 0};
    std::function<void()> fault_on_read;
    Result<std::string> chosen_file = std::string();
};

// An App whose store is a new database file (LUMOTERN_DB_PATH) in its own temp folder.
struct AppWithStore {
    // db_path is built from dir, which is declared first and so already exists. app is declared
    // last, so shell and output, which it refers to, are built before it.
    explicit AppWithStore(bool start = true) : db_path((dir.path() / "data" / "lumotern.db").string()), app(shell, output) {
        setenv("LUMOTERN_DB_PATH", db_path.c_str(), 1);
        if (start) {
            app.startup();
            app.WaitForStartup();
        }
    }
    // The store is closed here, before dir's destructor removes the folder holding the database.
    ~AppWithStore() { app.shutdown(); }

    TempDir dir;
    std::string db_path;
    RecordingShell shell;
    std::ostringstream output;
    app::App app;
};

}  // namespace lumotern::testing
