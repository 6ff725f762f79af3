/*
 * Starts a child program with fork and exec, sends its stdout and stderr into one pipe, and
 * collects the text and the exit status. Running the game takes the same path, with GS_BINARY put
 * in front of the arguments.
 */
#include "support/Process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace test {

ProcessResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
                         const std::vector<std::string>& unsetEnv) {
    ProcessResult r;
    if (argv.empty()) return r;
    int pipefd[2];
    if (::pipe(pipefd) != 0) return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipefd[1], 1);
        ::dup2(pipefd[1], 2);
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        for (const auto& name : unsetEnv)
            ::unsetenv(name.c_str());
        for (const auto& e : setEnv)
            ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipefd[1]);
    std::array<char, 4096> buf{};
    // The pipe is read to its end before waitpid: a child blocked on a full pipe would never exit
    // if it were waited for first.
    for (;;) {
        ssize_t n = ::read(pipefd[0], buf.data(), buf.size());
        if (n <= 0) break;
        r.output.append(buf.data(), static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 9 gives 128 + 9 = 137, the way shells report it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

ProcessResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> argv = {GS_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, env);
}

}  // namespace test
