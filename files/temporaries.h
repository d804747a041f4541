#pragma once

#include <QByteArray>

#include <mutex>

// The temporary files and folders that the program has made and not yet put in place or
// removed. A signal that ends the program (see remove_temporaries_on_signals) removes them
// first: a run cut short leaves nothing of its own behind.

// Work that makes temporaries, such as a file or a folder made and registered by made(), or a
// library filling a registered folder. The signals' removal waits until the work is done, so
// that nothing is made unseen, nor while its folder is being removed (a library may then fall
// back on another folder); once the program is ending, such work waits for the end instead.
class TemporaryWork {
  public:
    TemporaryWork();
    // Registers `path`, just made; a folder is removed with what it holds.
    void made(const QByteArray& path);

  private:
    std::unique_lock<std::mutex> lock_;
};

// Forgets `path` once it has been renamed or removed.
void forget_temporary(const QByteArray& path);

// Removes every registered temporary, for good: the program is ending, and work that would
// make more waits for the end.
void remove_temporaries_for_good();

// From now on SIGINT, SIGTERM and SIGHUP remove the temporaries and then end the program as
// those signals do, so that a shell sees it killed by them. Blocks them in the calling thread
// and waits for them in a thread of its own; threads started afterwards inherit the block, so
// call it before any other thread starts. Once in a process.
void remove_temporaries_on_signals();
