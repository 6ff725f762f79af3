#pragma once
// Runs the game binary for black-box tests and collects its exit code and output.
#include <string>
#include <vector>

namespace test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs GS_BINARY with the given arguments (each passed as one argument, no shell).
ProcessResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace test
