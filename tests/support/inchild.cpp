// A test step in a child process (described in inchild.h).
#include "inchild.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// A "Vm...:" line of /proc/self/status, in bytes; -1 when absent.
static long long status_bytes(const char* field)
{
    // Linux gives these fields in kB, so the number read is multiplied by 1024. "VmRSS: 2048 kB"
    // gives 2048 and returns 2097152.
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long long kb = -1;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            kb = std::atoll(line + n + 1);
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

// The child sends two numbers back through a pipe: the step's value and its memory growth. A child
// that ends before both are written counts as not exited.
child_result run_in_child(const std::function<int()>& step, double seconds)
{
    child_result out;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    // The child gets a copy of the stdio buffers. Text still pending here would be printed twice
    // if step flushed them.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    if (pid == 0) {
        close(fds[0]);
        // The starting sizes must be read before step runs, because the peaks are measured against
        // them.
        long long size = status_bytes("VmSize"), rss = status_bytes("VmRSS");
        long long report[2] = {step(), 0};
        long long vm = status_bytes("VmPeak") - size, res = status_bytes("VmHWM") - rss;
        report[1] = vm > res ? vm : res;
        ssize_t w = write(fds[1], report, sizeof report);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(w == sizeof report ? 0 : 1);
    }
    // While the parent held its own write end, read would not report the end of the pipe when the
    // child dies.
    close(fds[1]);
    long long report[2] = {0, 0};
    size_t got = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (got < sizeof report) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        pollfd p = {fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        ssize_t n = read(fds[0], (char*)report + got, sizeof report - got);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fds[0]);
    // Without this, waitpid would block on a child that is still running. One stopped for time
    // reports SIGKILL as its signal.
    if (got < sizeof report)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        out.signal = WTERMSIG(status);
    out.exited = got == sizeof report && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.value = int(report[0]);
    out.peak_growth = report[1];
    return out;
}
