#pragma once
// On X11 another client can destroy the window under the program (xdotool windowclose does, and
// so does a desktop that gives up on the close protocol). Xlib answers the errors that follow,
// the first of them raised inside SDL, by ending the process at once: the profile would be lost.
// Here X errors about the watched window are forgiven and its destruction is reported, so that
// it becomes a hangup as the close button is. Off X11 nothing changes.
//
// The same holds when the connection to the X server itself breaks (the server killed, an ssh
// tunnel gone, a logout): Xlib would print a line and exit. For the watched window's connection
// the loss is only noted; SDL then must not reach the server again: its wait for events and its
// hiding of a window spin for ever on a dead connection, and its shutdown ends the process
// through a second connection of its own.
#include <SDL_events.h>
#include <SDL_video.h>

namespace qb::window {

// To call before SDL_Init: SDL keeps the error handler it finds and puts it back before it
// closes its connections, which is when the last errors about a vanished window arrive.
void installX11ErrorHandler();

// Watches this window from now on (one window at a time).
void watchX11Window(SDL_Window* window);

// True when the event tells that the watched window was destroyed by someone else.
bool watchedWindowDestroyed(const SDL_Event& event);

// The watched window's connection to the X server, for a host that sleeps on it itself rather
// than in SDL; -1 off X11.
int watchedConnectionFd();

// True once that connection has broken.
bool watchedConnectionLost();

}  // namespace qb::window
