#include "serve/http_server.h"

#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <mutex>
#include <string_view>

#include "serve/private/access_log.h"
#include "serve/private/head_watch.h"

namespace qb::serve {

namespace {

// One request, from its request line to its log line.
struct Exchange {
  std::time_t when = 0;
  std::string target;
  std::string requestLine;
  bool headSeen = false;  // the library calls once for the head, again when the body is in
  int status = 0;
  std::size_t bytes = 0;
};

std::string clientAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return {};
  std::array<char, NI_MAXHOST> host{};
  const socklen_t size =
      info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  if (getnameinfo(info->client_addr, size, host.data(), host.size(), nullptr, 0, NI_NUMERICHOST) !=
      0)
    return {};
  return host.data();
}

HeadWatch::Connection* watched(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<HeadWatch::Connection*>(info->socket_context) : nullptr;
}

// What the checks need of a request's header lines, in one pass over them.
struct HeaderFacts {
  std::size_t lines = 0;
  std::size_t bytes = 0;  // "name: value\r\n" each
  int hosts = 0;
  int lengths = 0;             // Content-Length lines
  bool bodyAnnounced = false;  // a Transfer-Encoding, or a Content-Length other than 0
};

MHD_Result noteHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* facts = static_cast<HeaderFacts*>(cls);
  const std::string_view text = value ? value : "";
  facts->lines += 1;
  facts->bytes += std::string_view(key).size() + 2 + text.size() + 2;
  if (strcasecmp(key, "Host") == 0) facts->hosts += 1;
  if (strcasecmp(key, "Content-Length") == 0) {
    facts->lengths += 1;
    facts->bodyAnnounced = facts->bodyAnnounced || text != "0";
  }
  if (strcasecmp(key, "Transfer-Encoding") == 0) facts->bodyAnnounced = true;
  return MHD_YES;
}

HeaderFacts headerFacts(MHD_Connection* connection) {
  HeaderFacts facts;
  MHD_get_connection_values(connection, MHD_HEADER_KIND, noteHeader, &facts);
  return facts;
}

std::string header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? value : "";
}

// A body, or lengths that disagree (which a proxy in front may read otherwise than the library:
// the rest of the stream would be taken for the next request).
bool hasBody(MHD_Connection* connection) {
  const HeaderFacts facts = headerFacts(connection);
  return facts.bodyAnnounced || facts.lengths > 1;
}

HttpReply plain(int status, std::string body) {
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(body) + "\n";
  return reply;
}

}  // namespace

struct HttpServer::State {
  int listenFd = -1;
  unsigned threads = 1;
  Handler handler;
  int logFd = 2;
  // The pool's threads write their lines whole, one after another: a pipe keeps a write of more
  // than a few kilobytes whole no more than a write that ends early.
  std::mutex logWrite;
  Limits limits;
  MHD_Daemon* daemon = nullptr;
  std::unique_ptr<HeadWatch> watch;

  // The checks the library does not make, then the handler's reply.
  HttpReply answer(MHD_Connection* connection, const Exchange& exchange,
                   std::string_view method) const {
    if (method != "GET" && method != "HEAD") return plain(405, "only GET and HEAD are served");
    if (hasBody(connection)) return plain(400, "a request body is not taken here");
    if (exchange.requestLine.size() > limits.requestLine)
      return plain(
          414, "the request line is longer than " + std::to_string(limits.requestLine) + " bytes");
    const HeaderFacts facts = headerFacts(connection);
    if (facts.lines > limits.headerLines || facts.bytes > limits.headerBytes)
      return plain(431, "the headers are longer than " + std::to_string(limits.headerBytes) +
                            " bytes or " + std::to_string(limits.headerLines) + " lines");
    if (facts.hosts > 1) return plain(400, "more than one Host header");
    try {
      return handler(HttpRequest{.target = exchange.target, .host = header(connection, "Host")});
    } catch (const std::exception& e) {
      return plain(500, std::string("internal error: ") + e.what());
    }
  }

  MHD_Result respond(MHD_Connection* connection, Exchange& exchange, std::string_view method) {
    HttpReply reply = answer(connection, exchange, method);
    std::string tag;
    if (reply.tagged && reply.status == 200) {
      tag = entityTag(reply.body);
      if (tagMatches(header(connection, "If-None-Match"), tag)) {
        reply.status = 304;
        reply.body.clear();
      }
    }
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), reply.body.data(),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    if (reply.status != 304)
      MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
    if (!reply.cacheControl.empty())
      MHD_add_response_header(response, "Cache-Control", reply.cacheControl.c_str());
    if (!tag.empty()) MHD_add_response_header(response, "ETag", tag.c_str());
    if (reply.status == 405) MHD_add_response_header(response, "Allow", "GET, HEAD");
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    // The pages need no script, and a browser then runs none, whatever a value might carry.
    if (reply.contentType.starts_with("text/html"))
      MHD_add_response_header(response, "Content-Security-Policy",
                              "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                              "form-action 'self'; frame-ancestors 'none'");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    exchange.status = reply.status;
    exchange.bytes = method == "HEAD" ? 0 : reply.body.size();
    return queued;
  }

  void log(MHD_Connection* connection, const Exchange* exchange) {
    LogEntry entry;
    entry.client = clientAddress(connection);
    entry.when = std::time(nullptr);
    if (exchange) {
      entry.when = exchange->when;
      entry.requestLine = exchange->requestLine;
      entry.status = exchange->status;
      entry.bytes = exchange->bytes;
    }
    if (entry.status == 0) {  // answered by the library itself (a head too large to read)
      const MHD_ConnectionInfo* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_HTTP_STATUS);
      if (!info) return;  // nothing was answered: the connection closed first
      entry.status = static_cast<int>(info->http_status);
    }
    const std::string line = commonLogLine(entry);
    std::lock_guard lock(logWrite);
    for (std::size_t done = 0; done < line.size();) {
      const ssize_t written = write(logFd, line.data() + done, line.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;  // the log is gone: the answers go on
      done += static_cast<std::size_t>(written);
    }
  }
};

namespace {

using State = HttpServer::State;

void* requestBegins(void*, const char* uri, MHD_Connection*) {
  auto* exchange = new Exchange;
  exchange->when = std::time(nullptr);
  exchange->target = uri ? uri : "";
  return exchange;
}

MHD_Result handleRequest(void* cls, MHD_Connection* connection, const char*, const char* method,
                         const char* version, const char*, std::size_t* uploadSize,
                         void** requestContext) {
  auto* state = static_cast<State*>(cls);
  auto* exchange = static_cast<Exchange*>(*requestContext);
  if (!exchange) return MHD_NO;
  if (!exchange->headSeen) {
    exchange->headSeen = true;
    if (HeadWatch::Connection* c = watched(connection)) state->watch->headArrived(c);
    exchange->requestLine = std::string(method) + " " + exchange->target + " " + version;
    // A request with a body is refused at once (the library then closes the connection rather
    // than read it); one without is answered on the next call, which keeps the connection.
    if (!hasBody(connection)) return MHD_YES;
    return state->respond(connection, *exchange, method);
  }
  if (exchange->status != 0) {
    *uploadSize = 0;
    return MHD_YES;
  }
  return state->respond(connection, *exchange, method);
}

void requestEnds(void* cls, MHD_Connection* connection, void** requestContext,
                 MHD_RequestTerminationCode) {
  auto* state = static_cast<State*>(cls);
  auto* exchange = static_cast<Exchange*>(*requestContext);
  state->log(connection, exchange);
  delete exchange;
  *requestContext = nullptr;
  if (HeadWatch::Connection* c = watched(connection)) state->watch->answered(c);
}

void connectionNotice(void* cls, MHD_Connection* connection, void** socketContext,
                      MHD_ConnectionNotificationCode code) {
  auto* state = static_cast<State*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    *socketContext = info ? state->watch->opened(info->connect_fd) : nullptr;
  } else if (*socketContext) {
    state->watch->closed(static_cast<HeadWatch::Connection*>(*socketContext));
    *socketContext = nullptr;
  }
}

}  // namespace

HttpServer::HttpServer(int listenFd, unsigned threads, Handler handler, int logFd, Limits limits)
    : state_(std::make_unique<State>()) {
  state_->listenFd = listenFd;
  state_->threads = threads;
  state_->handler = std::move(handler);
  state_->logFd = logFd;
  state_->limits = limits;
}

HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(std::string& error) {
  State& s = *state_;
  s.watch = std::make_unique<HeadWatch>(std::chrono::seconds(s.limits.headSeconds));
  // Room for the longest head allowed and the library's own records of it, so that the checks
  // above, not the library's buffer, decide between 414, 431 and an answer.
  const std::size_t memory = 2 * (s.limits.requestLine + s.limits.headerBytes) + 16 * 1024;
  s.daemon = MHD_start_daemon(
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC, 0, nullptr, nullptr,
      handleRequest, &s, MHD_OPTION_LISTEN_SOCKET, s.listenFd, MHD_OPTION_THREAD_POOL_SIZE,
      s.threads, MHD_OPTION_CONNECTION_LIMIT, s.limits.connections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, s.limits.connectionsPerClient,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, memory, MHD_OPTION_CONNECTION_TIMEOUT,
      s.limits.idleSeconds, MHD_OPTION_URI_LOG_CALLBACK, requestBegins, &s,
      MHD_OPTION_NOTIFY_COMPLETED, requestEnds, &s, MHD_OPTION_NOTIFY_CONNECTION, connectionNotice,
      &s, MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_END);
  if (!s.daemon) {
    error = "cannot start the HTTP server";
    s.watch.reset();
    return false;
  }
  return true;
}

void HttpServer::stop() {
  State& s = *state_;
  if (s.daemon) {
    MHD_stop_daemon(s.daemon);
    s.daemon = nullptr;
    s.watch.reset();
  }
}

std::string entityTag(const std::string& body) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : body) hash = (hash ^ c) * 1099511628211ull;
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text.data();
}

bool tagMatches(const std::string& ifNoneMatch, const std::string& tag) {
  std::string_view rest = ifNoneMatch;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == "*" || item == tag) return true;
  }
  return false;
}

}  // namespace qb::serve
