#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front_end.h"

namespace {

struct ArgumentsCase {
    std::vector<std::string> arguments; // after the program's name
    bool command_line;
};

bool asks_for_command_line(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "simple-beam");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return wants_command_line(int(arguments.size()), argv.data());
}

// Qt's own options, with their values, still open the windows; anything else goes to the
// command line, which tells a mistyped option rather than ignoring it.
TEST(FrontEnd, QtOptionsOpenTheWindowsAndAnythingElseTheCommandLine) {
    const ArgumentsCase cases[] = {
        {{}, false},
        {{"-platform", "offscreen"}, false},
        {{"--platform", "offscreen"}, false},
        {{"-style=fusion"}, false},
        {{"-style", "fusion", "-stylesheet", "a.qss", "-reverse"}, false},
        {{"-geometry", "640x480", "-qwindowgeometry", "640x480+0+0"}, false},
        {{"-session", "s1", "-widgetcount", "-platformtheme", "gtk3"}, false},
        {{"-platform"}, true}, // no value: Qt would take nothing
        {{"--batch", "in.csv"}, true},
        {{"--bacth", "in.csv"}, true},
        {{"-batch", "in.csv"}, true},
        {{"-o", "out.csv"}, true},
        {{"--version"}, true},
        {{"beams.csv"}, true},
        {{"-platform", "offscreen", "--batch", "in.csv"}, true},
        {{"-style", "--batch"}, false}, // "--batch" is the style's value here
    };
    for (const ArgumentsCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + ' ';
        EXPECT_EQ(asks_for_command_line(c.arguments), c.command_line) << shown;
    }
}

} // namespace
