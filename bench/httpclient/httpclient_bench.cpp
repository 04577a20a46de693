// Throughput of MakeRequest against a bare libcurl loop and the curl command line, and the
// time and peak memory of one large response. Prints its figures; run through run.sh.
#include <curl/curl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/core.h>

#include "httpclient/client.h"

namespace {

using Clock = std::chrono::steady_clock;
using lumotern::httpclient::HttpClient;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string SmallUrl(const std::string& base, int i) { return base + "/small.json?i=" + std::to_string(i); }

double MakeRequestLoop(const HttpClient& client, const std::string& base, int count) {
    const auto start = Clock::now();
    for (int i = 1; i <= count; ++i) {
        const auto response = client.MakeRequest("GET", SmallUrl(base, i), {}, "", "none");
        if (!response || response->status != 200 || response->size_bytes != 1024) {
            fmt::print(stderr, "MakeRequest failed: {}\n", response ? std::to_string(response->status) : response.error().message);
            std::exit(1);
        }
    }
    return count / SecondsSince(start);
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

double BareCurlLoop(const std::string& base, int count) {
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // as the engine does; spares signal set-up per call
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const auto start = Clock::now();
    for (int i = 1; i <= count; ++i) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, SmallUrl(base, i).c_str());
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != 1024) {
            fmt::print(stderr, "bare libcurl loop failed\n");
            std::exit(1);
        }
    }
    const double rate = count / SecondsSince(start);
    curl_easy_cleanup(easy);
    return rate;
}

double CurlCommandLine(const std::string& base, int count) {
    const std::string command =
        fmt::format("curl -sf '{}/small.json?i=[1-{}]' > /dev/null", base, count);
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        fmt::print(stderr, "curl command failed\n");
        std::exit(1);
    }
    return count / SecondsSince(start);
}

int Small(const std::string& base, int count) {
    const HttpClient client;
    MakeRequestLoop(client, base, 200);  // warm up connections and caches
    BareCurlLoop(base, 200);
    constexpr int kRounds = 15;  // interleaved, best of each: the machine is shared and noisy
    fmt::print("{} sequential keep-alive GETs of 1 KiB ({} interleaved rounds, best of each)\n", count, kRounds);
    double engine = 0, bare = 0, command_line = 0;
    for (int round = 0; round < kRounds; ++round) {
        engine = std::max(engine, MakeRequestLoop(client, base, count));
        bare = std::max(bare, BareCurlLoop(base, count));
        command_line = std::max(command_line, CurlCommandLine(base, count));
    }
    fmt::print("  MakeRequest          {:8.0f} req/s\n", engine);
    fmt::print("  bare libcurl loop    {:8.0f} req/s\n", bare);
    fmt::print("  curl command line    {:8.0f} req/s\n", command_line);
    fmt::print("  MakeRequest / bare   {:8.2f}\n", engine / bare);
    return 0;
}

int Big(const std::string& url) {
    const HttpClient client;
    const long before = PeakRssKiB();
    const auto start = Clock::now();
    const auto response = client.MakeRequest("GET", url, {}, "", "none");
    const double seconds = SecondsSince(start);
    if (!response) {
        fmt::print(stderr, "request failed: {}\n", response.error().message);
        return 1;
    }
    const double body_mib = response->size_bytes / 1048576.0;
    const double peak_mib = PeakRssKiB() / 1024.0;
    fmt::print("{}: {:.1f} MiB body as {} ({}), {:.3f} s, peak RSS {:.1f} MiB (before: {:.1f} MiB), {:.2f}x body\n",
               url.substr(url.rfind('/') + 1), body_mib, response->body_encoding, response->content_type, seconds,
               peak_mib, before / 1024.0, peak_mib / body_mib);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "small" && argc == 4) return Small(argv[2], std::atoi(argv[3]));
    if (mode == "big" && argc == 3) return Big(argv[2]);
    fmt::print(stderr, "usage: httpclient_bench small <base-url> <count> | big <url>\n");
    return 2;
}
