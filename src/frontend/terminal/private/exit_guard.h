#pragma once
// Puts the terminal back however the process ends, and turns the signals a terminal program
// receives into flags that the input loop reads.
//
//   SIGTERM, SIGHUP, SIGINT   the stop signals (pc/stop_signals.h): a hang-up flag (the next
//                             poll reports the user gone, so the program ends as Quit does and
//                             saves its profile) and a watchdog. More of them change nothing
//                             (closing a terminal sends two at once); only the watchdog firing,
//                             for a program that is stuck and never polls, restores at once and
//                             _exits.
//   SIGTSTP                   a suspend flag: the host gives the terminal back and stops.
//   SIGCONT                   a continue flag: the host takes the terminal again and redraws.
//   SIGWINCH                  a resize flag.
//   SIGSEGV, SIGBUS, SIGFPE,  restore, then die of the same signal.
//   SIGILL, SIGABRT, SIGQUIT
//   std::terminate, exit()    restore, then go on as before.
//
// Each signal also wakes the stop signals' pipe, so that a poll() waiting for input wakes up.
// There is one terminal per process: constructing a second guard is a programming error.
#include <termios.h>

#include <string>

namespace qb::terminal {

class ExitGuard {
 public:
  // On an emergency restore the reset sequence goes to `outputFd` and `inputFd` gets its
  // modes `original` back.
  ExitGuard(int outputFd, int inputFd, const termios& original);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

  // The bytes that undo what the frontend switched on (mouse reports, pictures, cursor shape,
  // the alternate screen), written on an emergency restore.
  void setResetSequence(const std::string& bytes);

  // Readable after any signal; drain() empties it.
  int wakeFd() const;
  void drain();
  bool hangUpRequested() const;
  // True once for each burst of resizes, of suspend requests, of continues.
  bool takeResize();
  bool takeSuspend();
  bool takeContinue();
  // Stops the process (the whole process group when `wholeGroup`, as the terminal's suspend
  // key does) until it is continued; the caller has given the terminal back.
  void stopHere(bool wholeGroup);

  // The normal end has restored the terminal: nothing is left for the handlers to do.
  void disarm();
};

}  // namespace qb::terminal
