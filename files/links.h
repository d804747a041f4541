#pragma once

// Whether a symbolic link at the path is followed: one the user named is, one found in a
// folder the program fills is refused. A window follows the user's links to a file only: it
// refuses a FIFO, a socket or a device by name, without opening it, since opening or writing
// one may wait for a reader for ever.
enum class Links { follow, follow_to_files, refuse };
