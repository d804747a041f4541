#include "app/front_end.h"

#include <string_view>

namespace {

// What QGuiApplication, QApplication and the X11 plugin take from the command line.
constexpr std::string_view options_with_value[] = {
    "platform",      "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",       "geometry",           "name",          "title",  "visual",
    "qmljsdebugger",
};
constexpr std::string_view flags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

// Whether the argument at `k` is one of Qt's own options; `taken` is set to how many
// arguments it spans with its value.
bool is_qt_option(int argc, char** argv, int k, int& taken) {
    std::string_view arg = argv[k];
    if (!arg.starts_with('-') || arg == "-" || arg == "--")
        return false;
    // Qt takes -style and --style alike, and -style=NAME.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    for (const std::string_view option : options_with_value)
        if (name == option) {
            if (equals != std::string_view::npos) {
                taken = 1;
                return true;
            }
            if (k + 1 >= argc)
                return false;
            taken = 2;
            return true;
        }
    for (const std::string_view flag : flags)
        if (arg == flag) {
            taken = 1;
            return true;
        }
    return false;
}

} // namespace

bool wants_command_line(int argc, char** argv) {
    for (int k = 1, taken = 1; k < argc; k += taken)
        if (!is_qt_option(argc, argv, k, taken))
            return true;
    return false;
}
