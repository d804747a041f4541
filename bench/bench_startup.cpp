// Start-up against a bare Qt Widgets program: starts both in turn, many times, and reports
// each one's time to its first painted frame and its peak memory (medians), and their
// ratios. Offscreen unless DISPLAY is set (or QT_QPA_PLATFORM names a platform).
//   bench_startup [--pairs N]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/expected.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int start_timeout_ms = 30000;

struct Start {
    double ms;
    double peak_mb;
};

std::vector<std::string> child_environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back("BEAM_REPORT_FIRST_FRAME=1");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    if ((!platform || !*platform) && (!display || !*display))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

std::string platform_name() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return platform;
    const char* display = std::getenv("DISPLAY");
    return display && *display ? std::string("xcb on ") + display : "offscreen";
}

// Waits for the line the program prints after its first frame, within the time limit.
bool first_frame_seen(int fd) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(start_timeout_ms);
    std::string seen;
    char buffer[256];
    while (seen.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0)
            return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, std::size_t(n));
    }
    return seen.rfind("first frame", 0) == 0;
}

// One start of the program, to its first frame; why not, if it did not get there.
beam::Expected<Start, std::string> start_once(const char* program,
                                              const std::vector<std::string>& env) {
    int out[2];
    if (pipe(out) != 0)
        return beam::unexpected(std::string("no pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const auto begun = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return beam::unexpected(std::string("cannot start it: ") + std::strerror(spawned));
    }
    const bool seen = first_frame_seen(out[0]);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
    close(out[0]);
    if (!seen)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!seen && WIFEXITED(status))
        return beam::unexpected("ended before its first frame, status " +
                                std::to_string(WEXITSTATUS(status)));
    if (!seen && WTERMSIG(status) != SIGKILL)
        return beam::unexpected("ended before its first frame, signal " +
                                std::to_string(WTERMSIG(status)));
    if (!seen)
        return beam::unexpected(std::string("no first frame within the time limit"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return beam::unexpected(std::string("failed after its first frame"));
    return Start{ms, double(usage.ru_maxrss) / 1024.0}; // KiB on Linux
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Runs {
    const char* name;
    const char* program;
    std::vector<double> ms, peak_mb;
};

int pairs_asked(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--pairs") == 0) {
        const int n = std::atoi(argv[2]);
        return n > 0 && n <= 10000 ? n : -1;
    }
    return argc == 1 ? 30 : -1;
}

} // namespace

int main(int argc, char** argv) {
    const int pairs = pairs_asked(argc, argv);
    if (pairs < 0) {
        std::fprintf(stderr, "usage: %s [--pairs N]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> env = child_environment();
    Runs runs[] = {{"simple-beam", SIMPLE_BEAM_PATH, {}, {}},
                   {"bare Qt window", BARE_WINDOW_PATH, {}, {}}};
    // One unmeasured start of each, so that both find the files they read in the cache.
    for (int pair = -1; pair < pairs; ++pair)
        for (Runs& r : runs) {
            const auto start = start_once(r.program, env);
            if (!start) {
                std::fprintf(stderr, "%s (%s): %s\n", r.name, r.program, start.error().c_str());
                return 1;
            }
            if (pair < 0)
                continue;
            r.ms.push_back(start->ms);
            r.peak_mb.push_back(start->peak_mb);
        }

    const double ms[] = {median(runs[0].ms), median(runs[1].ms)};
    const double mb[] = {median(runs[0].peak_mb), median(runs[1].peak_mb)};
    std::printf("%s, medians of %d interleaved pairs\n", platform_name().c_str(), pairs);
    std::printf("%-16s %18s %18s\n", "", "first frame (ms)", "peak memory (MB)");
    for (int k = 0; k < 2; ++k)
        std::printf("%-16s %18.1f %18.1f\n", runs[k].name, ms[k], mb[k]);
    std::printf("%-16s %18.2f %18.2f\n", "ratio", ms[0] / ms[1], mb[0] / mb[1]);
    return 0;
}
