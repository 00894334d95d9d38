#pragma once
// On X11 another client can destroy the window under the program (xdotool windowclose does, and
// so does a desktop that gives up on the close protocol). Xlib answers the errors that follow,
// the first of them raised inside SDL, by ending the process at once: the profile would be lost.
// Here X errors about the watched window are forgiven and its destruction is reported, so that
// it becomes a hangup as the close button is. Off X11 nothing changes.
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

}  // namespace qb::window
