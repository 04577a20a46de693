// Starts lumotern on an X display without a window manager and reports, from the outside:
// process start to window shown, to the first paint of the page and to the first frame with
// content; how many of the frames seen from the window's showing until 0.5 s after content were
// mostly light or mostly dark; then the idle memory of the host and every process it started
// (RSS and PSS from /proc/<pid>/smaps_rollup); then closes the window the way a window manager
// does and times the exit.
// Usage: window-timer <lumotern> <idle seconds>   (LUMOTERN_DB_PATH and DISPLAY from the caller)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroy {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

bool IsLumoternWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || name == nullptr) return false;
    const bool match = std::string(name) == "Lumotern";
    XFree(name);
    return match;
}

Window FindShownWindow(Display* display) {
    Window root_return, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (IsLumoternWindow(display, children[i])) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Distinct colours on a coarse grid of the window; the window's own background is #101115 in
// the dark theme and #f5f3ef in the light one.
struct Frame {
    bool painted = false;  // anything other than the window's own background
    std::size_t colours = 0;
    double light_share = 0;  // of the samples, how many are light (luma above one half)
};

Frame Sample(Display* display, Window window) {
    Frame frame;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return frame;
    std::unique_ptr<XImage, ImageDestroy> image(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
    if (!image) return frame;
    std::set<unsigned long> colours;
    std::size_t samples = 0, light = 0;
    for (int y = 0; y < attributes.height; y += 8) {
        for (int x = 0; x < attributes.width; x += 8) {
            unsigned long pixel = XGetPixel(image.get(), x, y) & 0xffffff;
            colours.insert(pixel);
            if (pixel != 0x101115 && pixel != 0xf5f3ef) frame.painted = true;
            const unsigned long luma = (2126 * (pixel >> 16) + 7152 * ((pixel >> 8) & 0xff) + 722 * (pixel & 0xff)) / 10000;
            ++samples;
            if (luma > 127) ++light;
        }
    }
    frame.colours = colours.size();
    frame.light_share = samples == 0 ? 0 : static_cast<double>(light) / static_cast<double>(samples);
    return frame;
}

std::map<pid_t, pid_t> ParentsOfAllProcesses() {
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...; comm may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state;
        pid_t parent;
        if (rest >> state >> parent) parents[std::stoi(name)] = parent;
    }
    return parents;
}

std::vector<pid_t> ProcessTree(pid_t root) {
    const auto parents = ParentsOfAllProcesses();
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, parent] : parents) {
            if (parent == tree[i]) tree.push_back(pid);
        }
    }
    return tree;
}

struct Memory {
    long rss_kb = 0;
    long pss_kb = 0;
};

Memory ReadMemory(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Memory memory;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (!(fields >> key >> value)) continue;  // the header line names the mapping
        if (key == "Rss:") memory.rss_kb = value;
        if (key == "Pss:") memory.pss_kb = value;
    }
    return memory;
}

std::string CommandOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

void ReportMemory(pid_t host) {
    Memory total;
    for (pid_t pid : ProcessTree(host)) {
        Memory memory = ReadMemory(pid);
        total.rss_kb += memory.rss_kb;
        total.pss_kb += memory.pss_kb;
        std::printf("  %-22s pid %-7d RSS %7.1f MB  PSS %7.1f MB\n", CommandOf(pid).c_str(), pid,
                    memory.rss_kb / 1024.0, memory.pss_kb / 1024.0);
    }
    std::printf("idle_rss_mb %.1f\nidle_pss_mb %.1f\n", total.rss_kb / 1024.0, total.pss_kb / 1024.0);
}

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window-timer <lumotern> <idle seconds>\n");
        return 2;
    }
    // Windows come and go while we look (GTK's own helper windows); a vanished one is no error.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }

    const auto start = Clock::now();
    pid_t host = 0;
    char* child_argv[] = {argv[1], nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&host, argv[1], &quiet, nullptr, child_argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::perror("posix_spawn");
        return 2;
    }

    Window window = 0;
    double shown = -1, painted = -1, content = -1;
    int light_frames = 0, dark_frames = 0;
    while (MillisecondsSince(start) < 30000 && (content < 0 || MillisecondsSince(start) < content + 500)) {
        if (window == 0) {
            window = FindShownWindow(display.get());
            if (window != 0) shown = MillisecondsSince(start);
        } else {
            Frame frame = Sample(display.get(), window);
            if (frame.painted && painted < 0) painted = MillisecondsSince(start);
            if (frame.colours > 8 && content < 0) content = MillisecondsSince(start);
            if (frame.light_share > 0.5) ++light_frames;
            else ++dark_frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("shown_ms %.0f\nfirst_paint_ms %.0f\ncontent_ms %.0f\n", shown, painted, content);
    std::printf("frames light %d dark %d\n", light_frames, dark_frames);
    std::fflush(stdout);

    if (window != 0) {
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[2])));
        ReportMemory(host);
        const auto closing = Clock::now();
        AskToClose(display.get(), window);
        int status = 0;
        waitpid(host, &status, 0);
        std::printf("quit_ms %.0f\n", MillisecondsSince(closing));
    } else {
        kill(host, SIGTERM);
        waitpid(host, nullptr, 0);
    }
    return 0;
}
