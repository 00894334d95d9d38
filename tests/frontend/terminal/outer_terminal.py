#!/usr/bin/env python3
"""The terminal a tmux client runs in, for tests: runs COMMAND in a pseudo-terminal of COLSxROWS
and writes every byte it receives to LOG; it answers nothing. It ends when COMMAND ends, or
after SECONDS at most (COMMAND is then killed).

    outer_terminal.py LOG COLS ROWS SECONDS COMMAND..."""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

log, cols, rows, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
pid, fd = pty.fork()
if pid == 0:
    os.execvp(sys.argv[5], sys.argv[5:])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
end = time.monotonic() + seconds
with open(log, "wb") as out:
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if not ready:
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:  # the command ended and closed the terminal
            break
        if not data:
            break
        out.write(data)
        out.flush()
try:
    os.kill(pid, signal.SIGKILL)
except ProcessLookupError:
    pass
os.waitpid(pid, 0)
