#pragma once
// The game's files as black-box tests write and read them: a prefs file with given values, and
// any JSON file (state dumps) read back.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace test {

// Writes `folder/prefs` holding these values (a JSON object's text, e.g. R"({"Coin": 100})").
inline void writePrefs(const std::filesystem::path& folder, const std::string& values) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs") << R"({"format": "goblin-squash prefs", "version": 1, "values": )"
                                    << values << "}";
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace test
