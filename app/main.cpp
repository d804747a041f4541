#include "app/front_end.h"
#include "app/modules.h"

namespace {

using Entry = int (*)(int, char**);

int run_module(const char* path_from_program, const char* entry_name, int argc, char** argv) {
    const auto entry = reinterpret_cast<Entry>(module_entry(path_from_program, entry_name));
    return entry ? entry(argc, argv) : cannot_run;
}

} // namespace

int main(int argc, char* argv[]) {
    if (wants_command_line(argc, argv))
        return run_module(BEAM_COMMAND_LINE_MODULE, "simple_beam_command_line", argc, argv);
    return run_module(BEAM_WINDOWS_MODULE, "simple_beam_windows", argc, argv);
}
