#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/runtime/Environment.h"

namespace testsupport {

namespace {

// The announced body length of a request head; 0 when none is announced.
size_t ContentLength(const std::string& head) {
  size_t at = 0;
  while ((at = head.find("\r\n", at)) != std::string::npos) {
    // Steps to the start of the next line, so the request line itself is not examined.
    at += 2;
    static const char kName[] = "content-length:";
    // Header names are case-insensitive in HTTP. The size is reduced by one to leave out the
    // literal's closing zero.
    if (::strncasecmp(head.c_str() + at, kName, sizeof kName - 1) == 0) {
      return std::stoul(head.substr(at + sizeof kName - 1));
    }
  }
  return 0;
}

}  // namespace

// Owns the OpenSSL context. As a member it is already complete when the constructor body runs, so
// the context is freed even when that constructor throws.
struct LoopbackHttpServer::Tls {
  SSL_CTX* context = nullptr;
  ~Tls() { SSL_CTX_free(context); }
};

// One accepted connection, plain or TLS. The socket does not block, so that every wait goes through
// WaitReady and ends when the server stops.
class LoopbackHttpServer::Connection {
 public:
  Connection(const LoopbackHttpServer& server, int fd) : server_(server), fd_(fd) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (server.tls_) {
      ssl_ = SSL_new(server.tls_->context);
      SSL_set_fd(ssl_, fd_);
    }
  }
  ~Connection() {
    if (ssl_) {
      // OpenSSL does not allow a shutdown on a connection whose handshake did not complete.
      if (handshaken_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    ::close(fd_);
  }
  // A copy would close the same descriptor and free the same SSL object a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Handshake() {
    if (!ssl_) return true;
    handshaken_ = Retry([this] { return SSL_accept(ssl_); }) > 0;
    return handshaken_;
  }
  // Bytes read, or 0 at the end of the stream, a failure or a stop.
  size_t Read(char* buffer, size_t size) {
    if (ssl_) {
      const int n = Retry([&] { return SSL_read(ssl_, buffer, static_cast<int>(size)); });
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
    for (;;) {
      if (!server_.WaitReady(fd_)) return 0;
      const ssize_t n = ::recv(fd_, buffer, size, 0);
      // A socket reported as ready can still have nothing to give, so this goes back to waiting
      // instead of treating it as the end.
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
  }
  bool Write(const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const char* from = data.data() + sent;
      const size_t size = data.size() - sent;
      ssize_t n = 0;
      if (ssl_) {
        // A write that has to be repeated must be given the same data and length, as OpenSSL
        // requires; both stay fixed while Retry loops.
        n = Retry([&] { return SSL_write(ssl_, from, static_cast<int>(size)); });
      } else {
        if (!server_.WaitReady(fd_, true)) return false;
        // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE.
        n = ::send(fd_, from, size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      }
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  template <typename Call>
  int Retry(Call call) {
    for (;;) {
      const int result = call();
      if (result > 0) return result;
      // Either direction can be wanted whatever the call was, since TLS may have to send in order
      // to read. When the server stops, WaitReady is false and the failed result is returned.
      const int error = SSL_get_error(ssl_, result);
      if (error == SSL_ERROR_WANT_READ && server_.WaitReady(fd_)) continue;
      if (error == SSL_ERROR_WANT_WRITE && server_.WaitReady(fd_, true)) continue;
      // The error queue belongs to the thread; entries left in it would confuse SSL_get_error on a
      // later connection.
      ERR_clear_error();
      return result;
    }
  }

  const LoopbackHttpServer& server_;
  int fd_;
  SSL* ssl_ = nullptr;
  bool handshaken_ = false;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) { Start(); }

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const TestIdentity& identity)
    : handler_(std::move(handler)), tls_(std::make_unique<Tls>()) {
  tls_->context = SSL_CTX_new(TLS_server_method());
  BIO* certificates = BIO_new_mem_buf(identity.CertificatePem.data(), static_cast<int>(identity.CertificatePem.size()));
  BIO* key = BIO_new_mem_buf(identity.KeyPem.data(), static_cast<int>(identity.KeyPem.size()));
  // The first certificate in the PEM text has to be the server's own. The loop below continues
  // reading where this call stopped.
  X509* leaf = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr);
  EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
  const bool ok = tls_->context && leaf && privateKey && SSL_CTX_use_certificate(tls_->context, leaf) == 1 &&
                  SSL_CTX_use_PrivateKey(tls_->context, privateKey) == 1;
  // The rest of the chain: the authority's certificate, which the client may check it against.
  while (X509* chain = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr)) {
    // The context takes ownership of the added certificate, so unlike the leaf it is not freed
    // here.
    SSL_CTX_add_extra_chain_cert(tls_->context, chain);
  }
  // The loop ends on a read that finds no more certificates, which leaves an error behind.
  ERR_clear_error();
  X509_free(leaf);
  EVP_PKEY_free(privateKey);
  BIO_free(certificates);
  BIO_free(key);
  if (!ok) throw std::runtime_error("cannot set up the loopback server's certificate");
  Start();
}

void LoopbackHttpServer::Start() {
  // A proxy configured on the machine must not see requests meant for this server.
  for (const char16_t* name : {u"no_proxy", u"NO_PROXY"}) Environment::SetVariable(name, u"127.0.0.1,localhost");
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below finds out which one.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot start the loopback server");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Run uses the listener and the pipe straight away.
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 'x';
  // The byte is never read, so the pipe stays readable and each later WaitReady fails as well. The
  // descriptors are closed after the join, when the thread no longer polls them.
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], &stop, 1);
  thread_.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Each extra header must bring its own "\r\n", as the blank line before the body is added directly
// after them.
std::string LoopbackHttpServer::Response(int status, const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

std::string LoopbackHttpServer::Body(const std::string& request) {
  const size_t end = request.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// For "GET /a?b=1 HTTP/1.1" this gives "/a?b=1", query included.
std::string LoopbackHttpServer::Target(const std::string& request) {
  const size_t start = request.find(' ');
  if (start == std::string::npos) return {};
  return request.substr(start + 1, request.find(' ', start + 1) - start - 1);
}

bool LoopbackHttpServer::WaitReady(int fd, bool write) const {
  for (;;) {
    pollfd fds[2] = {{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0}, {wake_[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    // A stop goes before data that is ready at the same moment.
    if (ready < 0 || fds[1].revents != 0) return false;
    // Any event counts, also a hang-up or an error; the read or write that follows then reports
    // it.
    if (fds[0].revents != 0) return true;
  }
}

void LoopbackHttpServer::Run() {
  // TLS writes to a client that has gone raise SIGPIPE; blocked here it only fails the write.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // The mask applies to this thread alone, so the test's own threads keep their signal handling.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  while (WaitReady(listener_)) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Connection connection(*this, fd);
    if (connection.Handshake()) Serve(connection);
  }
}

void LoopbackHttpServer::Serve(Connection& connection) {
  std::string request;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
    const size_t n = connection.Read(buffer, sizeof buffer);
    if (n == 0) return;
    request.append(buffer, n);
  }
  // The cut keeps the "\r\n" of the last header line. With the blank line found at 60 and a length
  // of 5, the request is complete at 69 bytes.
  const size_t total = headEnd + 4 + ContentLength(request.substr(0, headEnd + 2));
  while (request.size() < total) {
    const size_t n = connection.Read(buffer, sizeof buffer);
    if (n == 0) return;
    request.append(buffer, n);
  }
  {
    std::lock_guard lock(mutex_);
    // Recorded before the handler runs, so a client that has its answer also finds its request in
    // Requests().
    requests_.push_back(request);
  }
  const std::optional<std::string> answer = handler_(request);
  // With hold_ set the answer is sent but the connection stays open afterwards.
  if (answer && hold_) connection.Write(*answer);
  if (!answer || hold_) {
    // Hold the connection without answering until the server stops or the client gives up.
    while (connection.Read(buffer, sizeof buffer) > 0) {
    }
    return;
  }
  connection.Write(*answer);
}

}  // namespace testsupport
