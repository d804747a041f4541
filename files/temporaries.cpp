#include "files/temporaries.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <ftw.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<QByteArray> paths;
    bool ending = false;
};

// Never destroyed: the thread that waits for a signal may use it while the program exits.
Registry& registry() {
    static auto* registry = new Registry;
    return *registry;
}

int remove_entry(const char* path, const struct stat*, int type, struct FTW*) {
    if (type == FTW_DP)
        rmdir(path);
    else
        unlink(path);
    return 0;
}

// A writer may still be adding a file to a folder while it is emptied: a few more tries.
void remove_path(const QByteArray& path) {
    constexpr int tries = 5;
    for (int k = 0; k < tries; ++k) {
        struct stat st {};
        if (lstat(path.constData(), &st) != 0)
            return;
        if (!S_ISDIR(st.st_mode)) {
            unlink(path.constData());
            continue;
        }
        // Depth first, never following a link out of the folder.
        nftw(path.constData(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

// Those the program was not started to ignore (nohup, a shell's background job): those stay
// ignored.
sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
            sigaddset(&set, signal);
    }
    return set;
}

[[noreturn]] void wait_for_ending_signal(sigset_t set) {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    remove_temporaries_for_good();
    // Ends as the signal would have ended it without us.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal); // not reached
}

} // namespace

TemporaryWork::TemporaryWork() : lock_(registry().mutex) {
    if (!registry().ending)
        return;
    // What would be made now could not be removed: the end is a moment away.
    lock_.unlock();
    for (;;)
        pause();
}

void TemporaryWork::made(const QByteArray& path) {
    registry().paths.push_back(path);
}

void forget_temporary(const QByteArray& path) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto found = std::find(r.paths.begin(), r.paths.end(), path);
    if (found != r.paths.end())
        r.paths.erase(found);
}

void remove_temporaries_for_good() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.ending = true;
    for (const QByteArray& path : r.paths)
        remove_path(path);
    r.paths.clear();
}

void remove_temporaries_on_signals() {
    const sigset_t set = ending_signals();
    if (sigisemptyset(&set))
        return;
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(wait_for_ending_signal, set).detach();
}
