#pragma once
// The program in its own SDL2 window: the PC text screen with the VGA font and the graphics
// framebuffer, scaled to a resizable window at the 4:3 shape of a PC monitor; the keyboard and
// mouse as the PC would see them; the speaker through the sound card when there is one.
// Closing the window is a hangup, and so is losing the X server.
#include <memory>
#include <string>

#include "pc/host.h"

namespace qb {

// nullptr and a one-line reason when no display is available (then main prints it, suggesting
// the terminal, and exits 2)
std::unique_ptr<pc::Host> createWindowHost(std::string& error);

}  // namespace qb
