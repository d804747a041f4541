#include "app/command_line_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using Entry = int (*)(int, char**);

constexpr int cannot_run = 2;

// The folder the program was started from, links resolved: the module is found relative to
// the program, never through a search path the environment could change.
std::string program_folder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

int cannot_load(const char* why) {
    std::fprintf(stderr, "simple-beam: cannot load the command line: %s\n", why);
    return cannot_run;
}

} // namespace

int run_command_line_module(int argc, char** argv) {
    const std::string folder = program_folder();
    if (folder.empty())
        return cannot_load("the program's own path is unknown");
    const std::string path = folder + BEAM_COMMAND_LINE_MODULE;
    // Kept loaded until exit: its Qt objects and static data live as long as the process.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannot_load(dlerror());
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "simple_beam_command_line"));
    if (!entry)
        return cannot_load(dlerror());
    return entry(argc, argv);
}
