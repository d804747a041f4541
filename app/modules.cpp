#include "app/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The folder the program was started from, links resolved: modules are found relative to
// the program, never through a search path the environment could change.
std::string program_folder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

void* cannot_load(const char* why) {
    std::fprintf(stderr, "simple-beam: cannot load a part of the program: %s\n", why);
    return nullptr;
}

} // namespace

void* module_entry(const char* path_from_program, const char* entry) {
    const std::string folder = program_folder();
    if (folder.empty())
        return cannot_load("the program's own path is unknown");
    const std::string path = folder + path_from_program;
    // Kept loaded until exit: its Qt objects and static data live as long as the process.
    // Functions are bound when first called, as for a program's own libraries: binding all of
    // Qt's at once would cost the window's start some 3 million instructions.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module)
        return cannot_load(dlerror());
    void* address = dlsym(module, entry);
    return address ? address : cannot_load(dlerror());
}
