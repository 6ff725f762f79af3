#pragma once
// Runs programs (the game binary above all) for black-box tests and collects their exit code and
// output.
#include <string>
#include <vector>

namespace test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs argv[0] (looked up on PATH) with the rest as its arguments, no shell. setEnv entries are
// "NAME=value"; unsetEnv names are removed from the child's environment.
ProcessResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv = {},
                         const std::vector<std::string>& unsetEnv = {});

// Runs GS_BINARY with the given arguments.
ProcessResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace test
