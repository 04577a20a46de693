// A second process reading the store: counts the settings rows as fast as it can, with no busy
// timeout (as an outside tool or a second copy of the application would), until the stop file
// appears; then reads once more and reports.
#include <cstdio>
#include <filesystem>
#include <string>

#include <sqlite3.h>

namespace {

struct Read {
    bool ok = false;
    long long count = 0;
    std::string error;
};

Read CountSettings(sqlite3* db) {
    Read read;
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            read.count = sqlite3_column_int64(statement, 0);
            read.ok = true;
        }
    }
    if (!read.ok) read.error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_reader DATABASE STOP_FILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "open failed: %s\n", sqlite3_errmsg(db));
        return 2;
    }
    long long reads = 0;
    long long failures = 0;
    std::string first_error;
    bool announced = false;
    while (!std::filesystem::exists(argv[2])) {
        Read read = CountSettings(db);
        ++reads;
        if (!read.ok) {
            ++failures;
            if (first_error.empty()) first_error = read.error;
        } else if (!announced) {
            std::printf("ready\n");
            std::fflush(stdout);
            announced = true;
        }
    }
    Read last = CountSettings(db);
    std::printf("done reads=%lld failures=%lld last=%lld error=%s\n", reads, failures, last.ok ? last.count : -1LL,
                first_error.empty() ? last.error.c_str() : first_error.c_str());
    sqlite3_close(db);
    return 0;
}
