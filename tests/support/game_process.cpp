// Starting and ending the real game executable (described in
// game_process.h).
#include "game_process.h"

#include "glkit.h"
#include "testkit.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// In the child: the stream fd is replaced by the file, when one is named.
static void redirect(int fd, const std::string& file)
{
    if (file.empty())
        return;
    int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (f >= 0)
        dup2(f, fd);
}

bool game_process::start(const game_launch& how)
{
    std::string exe = how.exe.empty() ? std::string(binary_dir()) + "/quorrin" : how.exe;
    std::string saves = how.saves.empty() ? make_temp_folder("game") : how.saves;
    status = -1;
    // Each game run is a client that comes and goes; without a lasting one
    // the server would reset after it and refuse the next run for a moment.
    if (how.with_display && getenv("DISPLAY"))
        keep_display_alive();
    pid = fork();
    if (pid != 0)
        return pid > 0;
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    setenv("ALSOFT_DRIVERS", how.backend, 1);
    unsetenv("ALSOFT_CONF");
    if (!how.with_display)
        unsetenv("DISPLAY");
    if (how.no_programs)
        setenv("PATH", "/nonexistent", 1);
    if (!how.folder.empty() && chdir(how.folder.c_str()) != 0)
        _exit(127);
    redirect(1, how.out_file);
    redirect(2, how.err_file);
    std::vector<char*> argv = {(char*)exe.c_str()};
    for (const std::string& a : how.args)
        argv.push_back((char*)a.c_str());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
}

bool game_process::wait(double seconds)
{
    if (pid <= 0)
        return true;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        rusage use = {};
        if (wait4(pid, &status, WNOHANG, &use) == pid) {
            peak_resident = (long long)use.ru_maxrss * 1024;
            pid = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool game_process::stop()
{
    if (pid <= 0)
        return false;
    kill(pid, SIGTERM);
    if (!wait(10.0)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
    }
    return true;
}

bool game_process::runs_for(double seconds)
{
    if (wait(seconds))
        return false;
    return stop();
}

game_process::~game_process()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
