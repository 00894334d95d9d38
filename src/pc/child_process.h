#pragma once
// Running another program for a while: started without a shell, and waited for within a bound
// after which it is killed, so that no command can hang this program.
#include <sys/types.h>

#include <string>
#include <vector>

#include "pc/bounded_write.h"  // for ReadAlongside

namespace pc {

// Starts `words` (the first looked up in PATH) with `in`, `out` and `err` as its standard input,
// output and error (-1: /dev/null), in a process group of its own, and with the signals a
// program expects, whatever this one ignores or holds. 0 with the child's id in `child`, or the
// error number of the failure.
int startCommand(std::vector<std::string> words, int in, int out, int err, pid_t& child);

// Waits up to `ms` milliseconds for `child` to end, and kills it, with what it started that is
// still in its group, when it has not, or at once when a stop signal comes (stop_signals.h);
// `alongside` is read meanwhile. Returns as waitpid does: the child with its `status` when it ended
// in time, 0 when it had to be killed, -1 (errno set) when it could not be waited for.
pid_t waitOrKill(pid_t child, int ms, int& status, const ReadAlongside& alongside = {});

}  // namespace pc
