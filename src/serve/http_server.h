#pragma once
// The HTTP side of the server: a fixed pool of threads on one listening socket, the bounds every
// request is held to, one log line per request, ETag with If-None-Match, HEAD. What a request
// gets is the handler's business; the handler runs on the pool's threads.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qb::serve {

struct HttpRequest {
  std::string target;  // the request target as sent: the path and its query, still escaped
  std::string host;    // the Host header, empty when there is none
};

struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  std::string cacheControl;  // none when empty
  bool tagged = false;       // an ETag of the body, and 304 for a matching If-None-Match
};

using Handler = std::function<HttpReply(const HttpRequest&)>;

// The bounds of a request, as the server enforces them.
struct Limits {
  std::size_t requestLine = 8 * 1024;   // longer: 414
  std::size_t headerBytes = 16 * 1024;  // the header lines together, longer: 431
  std::size_t headerLines = 100;        // more: 431
  unsigned headSeconds =
      10;  // from a connection, or a kept-alive one's next byte, to the head's end
  unsigned idleSeconds = 30;  // a connection with nothing to do
  // Open at once, well within a process's files; more wait to be let in.
  unsigned connections = 512;
  // Open at once from one address, so that one client's idle connections leave room for others;
  // more are closed at once.
  unsigned connectionsPerClient = 256;
};

class HttpServer {
 public:
  // listenFd: a bound, listening TCP socket, which the server closes when it stops; the log
  // lines go to logFd, one write each.
  HttpServer(int listenFd, unsigned threads, Handler handler, int logFd, Limits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // False, with the reason in error, when the server cannot run.
  bool start(std::string& error);
  // Closes every connection and waits for the threads; a request being answered ends first.
  void stop();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The ETag of a body: a strong tag of its hash.
std::string entityTag(const std::string& body);

// Whether an If-None-Match header value names the tag ("*", or one of a list, weak or strong).
bool tagMatches(const std::string& ifNoneMatch, const std::string& tag);

}  // namespace qb::serve
