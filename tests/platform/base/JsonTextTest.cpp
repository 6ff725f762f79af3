// JSON text for files and logs: broken UTF-8 is replaced, never thrown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"

namespace {

TEST(JsonText, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const nlohmann::json j = {{"k\xff", std::string("a\xc3(b")}};
    EXPECT_THROW(j.dump(), nlohmann::json::type_error);
    EXPECT_EQ(eng::jsonText(j), "{\"k\xef\xbf\xbd\":\"a\xef\xbf\xbd(b\"}");
    EXPECT_EQ(eng::jsonText(nlohmann::json{{"a", 1}}, 2), "{\n  \"a\": 1\n}");
}

}  // namespace
