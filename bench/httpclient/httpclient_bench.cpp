// Throughput of MakeRequest against a bare libcurl loop and the curl command line, and the
// time and peak memory of one large response. Prints its figures; run through run.sh.
#include <curl/curl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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

// Wall-clock rate and CPU time per request of one run; CPU time is the steadier figure when
// other work shares the machine.
struct Figures {
    double requests_per_second = 0;
    double cpu_microseconds = 1e18;

    void KeepBest(const Figures& run) {
        requests_per_second = std::max(requests_per_second, run.requests_per_second);
        cpu_microseconds = std::min(cpu_microseconds, run.cpu_microseconds);
    }
};

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each run starts after a short rest: on this shared virtual machine a long busy stretch gets its
// processor time cut back, which would otherwise decide the figures more than the code does.
template <typename Run>
Figures Measure(int count, int who, const Run& run) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double cpu_before = CpuSeconds(who);
    const auto start = Clock::now();
    run();
    const double wall = SecondsSince(start);
    return {count / wall, (CpuSeconds(who) - cpu_before) * 1e6 / count};
}

void MakeRequestLoop(const HttpClient& client, const std::string& base, int count) {
    for (int i = 1; i <= count; ++i) {
        const auto response = client.MakeRequest("GET", SmallUrl(base, i), {}, "", "none");
        if (!response || response->status != 200 || response->size_bytes != 1024) {
            fmt::print(stderr, "MakeRequest failed: {}\n", response ? std::to_string(response->status) : response.error().message);
            std::exit(1);
        }
    }
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BareCurlLoop(CURL* easy, const std::string& base, int count) {
    std::string body;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (int i = 1; i <= count; ++i) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, SmallUrl(base, i).c_str());
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != 1024) {
            fmt::print(stderr, "bare libcurl loop failed\n");
            std::exit(1);
        }
    }
}

void CurlCommandLine(const std::string& base, int count) {
    const std::string command = fmt::format("curl -sf '{}/small.json?i=[1-{}]' > /dev/null", base, count);
    if (std::system(command.c_str()) != 0) {
        fmt::print(stderr, "curl command failed\n");
        std::exit(1);
    }
}

void PrintFigures(const char* name, const Figures& figures) {
    fmt::print("  {:<20} {:8.0f} req/s   {:6.1f} us CPU/req\n", name, figures.requests_per_second,
               figures.cpu_microseconds);
}

int Small(const std::string& base, int count) {
    const HttpClient client;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // as the engine does; spares signal set-up per call
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    MakeRequestLoop(client, base, 200);  // warm up connections and caches
    BareCurlLoop(easy, base, 200);

    constexpr int kRounds = 15;  // interleaved, best of each: the machine is shared and noisy
    fmt::print("{} sequential keep-alive GETs of 1 KiB ({} interleaved rounds, best of each)\n", count, kRounds);
    Figures engine, bare, command_line;
    for (int round = 0; round < kRounds; ++round) {
        engine.KeepBest(Measure(count, RUSAGE_SELF, [&] { MakeRequestLoop(client, base, count); }));
        bare.KeepBest(Measure(count, RUSAGE_SELF, [&] { BareCurlLoop(easy, base, count); }));
        command_line.KeepBest(Measure(count, RUSAGE_CHILDREN, [&] { CurlCommandLine(base, count); }));
    }
    curl_easy_cleanup(easy);
    PrintFigures("MakeRequest", engine);
    PrintFigures("bare libcurl loop", bare);
    PrintFigures("curl command line", command_line);
    fmt::print("  MakeRequest / bare   {:8.2f} (rate)   {:6.2f} (CPU per request, bare / MakeRequest)\n",
               engine.requests_per_second / bare.requests_per_second, bare.cpu_microseconds / engine.cpu_microseconds);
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
