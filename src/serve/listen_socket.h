#pragma once
// The socket the server listens on: the one a service manager hands over (socket activation,
// LISTEN_FDS), else ADDR:PORT bound here.
#include <string>

namespace qb::serve {

struct ListenSocket {
  int fd = -1;
  std::string url;  // http://ADDR:PORT/, with the port really bound (for port 0)
};

// fd -1 with a one-line reason in error when the address is bad or cannot be bound.
ListenSocket openListenSocket(const std::string& address, std::string& error);

}  // namespace qb::serve
