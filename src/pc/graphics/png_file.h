#pragma once
// The graphics framebuffer as a PNG picture in the standard PC palette, and back.
#include <string>

#include "pc/display.h"
#include "pc/whole_file.h"  // for Durability

namespace pc {

// Writes the framebuffer as an indexed PNG: 16 colours in the standard palette, or black and
// white for the two-colour CGA mode (6), as writeOutputFile writes a file. Returns false and
// sets error when it cannot.
bool writeFramebufferPng(const Framebuffer& frame, int mode, const std::string& path,
                         Durability durability, std::string& error);

// The same picture as the bytes of a PNG file.
bool framebufferPng(const Framebuffer& frame, int mode, std::string& bytes, std::string& error);

// Reads a PNG written by writeFramebufferPng back into colour indexes (for golden comparisons).
bool readPng(const std::string& path, Framebuffer& frame, std::string& error);

}  // namespace pc
