#include "frontend/window/x11_window_watch.h"

#include <SDL_syswm.h>  // brings in Xlib

namespace qb::window {

namespace {

// Xlib has one error handler per process, so the watch is module state.
Window watchedWindow = 0;
XErrorHandler previousHandler = nullptr;

// Any connection may meet the window: SDL also wakes its event wait through a second one.
int forgiveWatchedWindow(Display* display, XErrorEvent* error) {
  if (watchedWindow != 0 && error->resourceid == watchedWindow) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void installX11ErrorHandler() {
  static const bool installed = [] {
    previousHandler = XSetErrorHandler(forgiveWatchedWindow);
    return true;
  }();
  (void)installed;
}

void watchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watchedWindow = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool watchedWindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || watchedWindow == 0 ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow;
}

}  // namespace qb::window
