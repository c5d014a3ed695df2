/*
 * Starts a program with its standard output on a pipe and takes the wall time from just before the
 * spawn until the word "exposed" arrives. The rest of the output is then drained and the child
 * reaped, which yields its peak memory and CPU time. The child has to end by itself after printing
 * the word, since both the drain and the reaping wait for it.
 */
#include "StartupMeasure.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads the child's output until the line or the end; true when the line came.
bool WaitForExposed(int fd)
{
    std::string out;
    char buffer[4096];
    // The output is gathered, so a word split over two reads, "exp" and "osed", is still found.
    while (out.find("exposed") == std::string::npos) {
        pollfd wait{fd, POLLIN, 0};
        // The 20 seconds bound each wait for output and start again after every piece.
        const int ready = poll(&wait, 1, 20000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out.append(buffer, size_t(n));
    }
    return true;
}

} // namespace

bool MeasureStartup(const std::string& program, const std::vector<std::string>& arguments,
                    TStartupRun& run)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, the drain below would never see the end of the output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    const bool exposed = WaitForExposed(pipeFds[0]);
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Without the word the child may run on; killing it lets the drain and wait4 finish.
    if (!exposed)
        kill(child, SIGKILL);
    // Drained to the end, so a child still writing never blocks on a full pipe.
    char buffer[4096];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakKb = usage.ru_maxrss; // kilobytes on Linux
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    // User plus system time over the child's whole life, not just up to the word: 1 s and 250000
    // us give 1250 ms.
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return exposed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
