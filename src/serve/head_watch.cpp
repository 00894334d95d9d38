#include "serve/private/head_watch.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace qb::serve {

namespace {

// The bytes the socket has received so far; 0 when the kernel does not say (not TCP).
std::uint64_t bytesReceived(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return info.tcpi_bytes_received;
}

constexpr std::chrono::milliseconds tick{100};

}  // namespace

HeadWatch::HeadWatch(std::chrono::seconds limit) : limit_(limit), thread_([this] { run(); }) {}

HeadWatch::~HeadWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

HeadWatch::Connection* HeadWatch::opened(int fd) {
  std::lock_guard lock(mutex_);
  // The first head is due from the connection's start: a client that sends nothing holds it
  // no longer than one that trickles.
  Connection c{.fd = fd,
               .awaitingHead = true,
               .bytesWhenIdle = 0,
               .headBegan = std::chrono::steady_clock::now()};
  return &connections_.emplace_back(c);
}

void HeadWatch::headArrived(Connection* connection) {
  std::lock_guard lock(mutex_);
  connection->awaitingHead = false;
}

void HeadWatch::answered(Connection* connection) {
  const std::uint64_t bytes = bytesReceived(connection->fd);
  std::lock_guard lock(mutex_);
  connection->awaitingHead = true;
  connection->bytesWhenIdle = bytes;
  connection->headBegan.reset();
}

void HeadWatch::closed(Connection* connection) {
  std::lock_guard lock(mutex_);
  connections_.remove_if([&](const Connection& c) { return &c == connection; });
}

void HeadWatch::run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, tick, [this] { return stopping_; })) {
    const auto now = std::chrono::steady_clock::now();
    for (Connection& c : connections_) {
      if (!c.awaitingHead) continue;
      if (!c.headBegan) {
        if (bytesReceived(c.fd) > c.bytesWhenIdle) c.headBegan = now;
      } else if (now - *c.headBegan > limit_) {
        shutdown(c.fd, SHUT_RDWR);
        c.awaitingHead = false;  // once is enough; the library closes it
      }
    }
  }
}

}  // namespace qb::serve
