// Scripted input: a script from outside is checked whole before anything runs; a good one plays
// its events in the frame whose clock reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// The result of one parse: script is empty when the text was refused, and problems then says why.
struct Parsed {
    std::optional<InputScript> script;
    std::vector<std::string> problems;
};

Parsed parse(const std::string& text) {
    Parsed p;
    // The text is passed in directly, so "in.txt" is only the name that the messages begin with;
    // no such file is opened.
    p.script = InputScript::parse(text, "in.txt", p.problems);
    return p;
}

TEST(InputScript, AGoodScriptReadsEveryEventKind) {
    // Besides the events, the text holds a comment line, a comment after an event, an empty line,
    // a key alias in lower case and a Windows line end, none of which may disturb the reading.
    Parsed p = parse(
        "# warm-up\n"
        "0 joystick -1 1\n"
        "0.5 joystick off   # let go\n"
        "1 tap 0 0\n"
        "1 down 540 960\n"
        "1.25 move 16384 1\n"
        "1.5 up +12.5 3\n"
        "\n"
        "2 key F3 press\n"
        "2 key esc down\n"
        "3 key Escape up\r\n");
    // The message is only evaluated when the assertion fails, so front() is not called on the
    // empty problem list of a good script.
    ASSERT_TRUE(p.script) << p.problems.front();
    const auto& e = p.script->events();
    ASSERT_EQ(e.size(), 9u);
    using K = ScriptEvent::Kind;
    const K kinds[] = {K::Joystick, K::JoystickOff, K::Tap,     K::Down, K::Move,
                       K::Up,       K::KeyPress,    K::KeyDown, K::KeyUp};
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].kind, kinds[i]) << "event " << i;
    EXPECT_EQ(e[0].value, Vec2(-1, 1));
    // 16384 is the largest coordinate allowed, ends included; 16385 is refused in the table of bad
    // values below.
    EXPECT_EQ(e[4].value, Vec2(16384, 1));
    // A script accepts a leading plus sign, although eng::parseDouble refuses one.
    EXPECT_EQ(e[5].value, Vec2(12.5f, 3));
    EXPECT_EQ(e[6].key, KeyCode::F3);
    EXPECT_EQ(e[7].key, KeyCode::Escape);
    EXPECT_EQ(e[8].line, 11);
    EXPECT_DOUBLE_EQ(e[4].time, 1.25);
}

// Every value that can be wrong, one line each, with what the message says.
TEST(InputScript, EachBadValueIsRefusedWithItsFileAndLine) {
    // says is only a part of the expected message, so the wording around it may change without
    // breaking a row.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"nan joystick 0 0", "'nan' is not a time"},
        {"inf joystick 0 0", "'inf' is not a time"},
        {"-1 joystick 0 0", "time -1 is negative"},
        {"1e300 joystick 0 0", "beyond the longest run"},
        {"soon joystick 0 0", "'soon' is not a time"},
        {"1 joystick nan 0", "joystick horizontal axis 'nan' is not a finite number"},
        {"1 joystick 0 -inf", "joystick vertical axis '-inf' is not a finite number"},
        {"1 joystick 0 infinity", "is not a finite number"},
        {"1 joystick 1.01 0", "joystick axes must be within [-1, 1]"},
        {"1 joystick 0 -2", "joystick axes must be within [-1, 1]"},
        {"1 joystick 0", "missing joystick vertical axis"},
        {"1 joystick on", "joystick horizontal axis 'on' is not a number"},
        {"1 tap nan 10", "tap x 'nan' is not a finite number"},
        {"1 down 10 inf", "down y 'inf' is not a finite number"},
        {"1 move -1 10", "move position (-1, 10) is off any window"},
        {"1 up 10 1e9", "is off any window"},
        {"1 tap 16385 0", "within [0, 16384] pixels"},
        {"1 tap 10", "missing tap y"},
        {"1 tap 10 ten", "tap y 'ten' is not a number"},
        {"1 key Hyper press", "unknown key 'Hyper'"},
        {"1 key None press", "unknown key 'None'"},
        {"1 key F3 hold", "key action must be down, up or press, not 'hold'"},
        {"1 key F3", "key needs a key name"},
        {"1 jump", "unknown event 'jump'"},
        {"1", "missing event after the time"},
        {"1 tap 1 1 1", "unexpected '1' at the end of the line"},
    };
    for (const Case& c : cases) {
        Parsed p = parse("0 joystick 0 0\n" + std::string(c.line) + "\n");
        EXPECT_FALSE(p.script) << c.line;
        ASSERT_EQ(p.problems.size(), 1u) << c.line;
        // rfind with start position 0 can only match at the very beginning, so this is a test for
        // the prefix.
        EXPECT_EQ(p.problems[0].rfind("in.txt:2: ", 0), 0u) << p.problems[0];
        EXPECT_NE(p.problems[0].find(c.says), std::string::npos) << c.line << " -> " << p.problems[0];
    }
}

TEST(InputScript, EveryProblemOfAFileIsListedAndNothingIsKept) {
    std::vector<std::string> problems{"an earlier line"};
    auto script = InputScript::parse(
        "1 joystick 0 0.5\n"
        "0.5 joystick 0 0\n"  // before the line above
        "2 tap nan 3\n"
        "2 joystick off\n"
        "1.5 key F3 press\n",  // before 2
        "in.txt", problems);
    EXPECT_FALSE(script);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "an earlier line");
    EXPECT_EQ(problems[1], "in.txt:2: events must be in time order (0.5 after 1)");
    EXPECT_EQ(problems[2].rfind("in.txt:3: tap x 'nan'", 0), 0u) << problems[2];
    EXPECT_EQ(problems[3], "in.txt:5: events must be in time order (1.5 after 2)");
}

TEST(InputScript, AMissingFileIsAProblem) {
    std::vector<std::string> problems;
    EXPECT_FALSE(InputScript::load("/nonexistent/in.txt", problems));
    ASSERT_EQ(problems.size(), 1u);
    // A file that cannot be opened has no line to blame, so the path is followed directly by the
    // system's reason.
    EXPECT_EQ(problems[0], "/nonexistent/in.txt: cannot be opened: No such file or directory");
}

TEST(InputScript, EventsRunInTheFrameWhoseClockReachesThem) {
    std::vector<std::string> problems;
    auto script =
        InputScript::parse("0.05 joystick 0 1\n0.1 key F3 press\n0.1 joystick off\n", "s", problems);
    ASSERT_TRUE(script);
    test::TestEngine t{false};
    // The player takes the script over by move, so script must not be read after this line.
    t.engine().addModule(std::make_unique<InputScriptPlayer>(std::move(*script)));
    t.start();
    t.step(2);  // clock 1/30
    EXPECT_FALSE(InputSystem::get().joystickOverride());
    t.step();  // clock 0.05: the joystick line is due
    EXPECT_EQ(InputSystem::get().joystickOverride(), Vec2(0, 1));
    // Five frames of 1/60 s bring the clock to about 0.083, still short of 0.1; the sixth reaches
    // both remaining lines.
    t.step(2);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::F3));
    t.step();  // clock 0.1
    EXPECT_TRUE(Input::getKeyDown(KeyCode::F3));
    // Both lines at 0.1 run in the same frame. "joystick off" removes the override altogether,
    // which differs from an override of (0, 0).
    EXPECT_FALSE(InputSystem::get().joystickOverride());
    t.step();  // a press lets go one frame later
    EXPECT_TRUE(Input::getKeyUp(KeyCode::F3));
}

}  // namespace
