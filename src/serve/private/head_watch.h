#pragma once
// Drops a connection whose request head (the request line and headers) is not all there within
// a time limit of the connection's start, or of the first byte of a kept-alive connection's
// next request, so a client trickling a byte a second, or sending none, cannot hold a
// connection. The HTTP library counts only silence, so the watch looks at the kernel's count of
// the bytes each socket received, a few times a second, and shuts a late socket down; the
// library then sees the end of the stream and closes it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace qb::serve {

class HeadWatch {
 public:
  struct Connection {
    int fd;
    bool awaitingHead = true;
    std::uint64_t bytesWhenIdle = 0;  // received before the head now awaited
    std::optional<std::chrono::steady_clock::time_point> headBegan;
  };

  explicit HeadWatch(std::chrono::seconds limit);
  ~HeadWatch();
  HeadWatch(const HeadWatch&) = delete;
  HeadWatch& operator=(const HeadWatch&) = delete;

  // The library's notices about a connection, from its threads. The socket stays open until
  // closed() has returned.
  Connection* opened(int fd);
  void headArrived(Connection* connection);
  void answered(Connection* connection);  // the next request's head may follow
  void closed(Connection* connection);

 private:
  void run();

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::list<Connection> connections_;
  std::thread thread_;
};

}  // namespace qb::serve
