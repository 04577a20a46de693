#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumotern::testing {

// A program run with extra environment variables and its standard output and error piped back.
// Killed by its process id if the test leaves it running.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads standard output until a line starting with prefix arrives; nullopt on timeout or end.
    std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                lines_.push_back(line);
                if (line.starts_with(prefix)) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(out_, pending_, static_cast<int>(left.count()))) return std::nullopt;
        }
    }

    void Signal(int signal) { kill(pid_, signal); }

    // Waits for the exit and yields the exit status; the rest of the output is collected.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = status;
        while (ReadSome(out_, pending_, 1000)) {
        }
        while (ReadSome(err_, errors_, 1000)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Every complete line of standard output read so far, plus what remains after Wait.
    std::string Output() const {
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all + pending_;
    }
    const std::string& Errors() const { return errors_; }

private:
    static bool ReadSome(int fd, std::string& into, int timeout_ms) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, timeout_ms) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::optional<int> status_;
    std::string pending_;
    std::string errors_;
    std::vector<std::string> lines_;
};

}  // namespace lumotern::testing
