#include "frontend/window/private/x11_window_watch.h"

#include <SDL_syswm.h>  // brings in Xlib

namespace qb::window {

namespace {

// Xlib has one error handler per process, so the watch is module state.
Window watchedWindow = 0;
Display* watchedDisplay = nullptr;
bool connectionLost = false;
XErrorHandler previousHandler = nullptr;
XIOErrorHandler previousIOHandler = nullptr;

// Any connection may meet the window: SDL also wakes its event wait through a second one.
int forgiveWatchedWindow(Display* display, XErrorEvent* error) {
  if (watchedWindow != 0 && error->resourceid == watchedWindow) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

// Called by Xlib, on the thread that met the broken connection, before its exit handler.
int noteLostConnection(Display* display) {
  if (display == watchedDisplay) {
    connectionLost = true;
    return 0;
  }
  return previousIOHandler ? previousIOHandler(display) : 0;
}

// Instead of exit(1): Xlib then returns to its caller and touches the connection no more.
void stayAlive(Display*, void*) {}

}  // namespace

void installX11ErrorHandler() {
  static const bool installed = [] {
    previousHandler = XSetErrorHandler(forgiveWatchedWindow);
    previousIOHandler = XSetIOErrorHandler(noteLostConnection);
    return true;
  }();
  (void)installed;
}

void watchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  watchedWindow = 0;
  watchedDisplay = nullptr;
  connectionLost = false;
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watchedWindow = info.info.x11.window;
  watchedDisplay = info.info.x11.display;
  XSetIOErrorExitHandler(watchedDisplay, stayAlive, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool watchedWindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || watchedWindow == 0 ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow;
}

int watchedConnectionFd() { return watchedDisplay ? ConnectionNumber(watchedDisplay) : -1; }

bool watchedConnectionLost() { return connectionLost; }

}  // namespace qb::window
