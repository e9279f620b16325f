/*
 * Runs HTTP requests over a libcurl easy handle driven by a multi handle, so that the waiting loop
 * can notice a cancel or a silent line. Get, Post and Download each fill a Request and hand it to
 * Perform, which sets the options afresh, loops until the transfer ends and turns the result into
 * an HttpResponse. Meanwhile libcurl calls Collect, CollectHeader and OnProgress on the same
 * thread; they share a Transfer on Perform's stack. The library set-up and the trusted authorities
 * belong to the whole process, the latter behind a mutex.
 */
#include "platform/runtime/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// The agent the program has always announced; servers may tell its requests apart by it.
constexpr char kUserAgent[] = "InetURL/1.0";
// How long one wait for the line may last before the loop looks at the time-outs again.
constexpr int kLongestPollMs = 1000;

// curl_global_init has to come before the first handle is made; call_once lets the first session
// do it, also when several threads open sessions at the same moment.
void InitLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex& TrustMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& TrustedAuthorities() {
  static std::string pem;
  return pem;
}

std::string Trim(std::string text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && space(text[start])) ++start;
  return text.substr(start);
}

// A line break in a name or value would begin a header line of its own, and a colon in the name
// would move the point where the value starts.
bool IsSafeHeader(const HttpHeader& header) {
  const auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  return !header.Name.empty() && header.Name.find(':') == std::string::npos && !breaks(header.Name) &&
         !breaks(header.Value);
}

class HeaderList {
 public:
  HeaderList() = default;
  // libcurl keeps the pointer it gets for CURLOPT_HTTPHEADER and makes no copy, so the list must
  // live until the transfer is over.
  ~HeaderList() { curl_slist_free_all(list_); }
  HeaderList(const HeaderList&) = delete;
  HeaderList& operator=(const HeaderList&) = delete;
  // curl_slist_append copies the text, so a temporary string may be passed.
  void Add(const std::string& line) { list_ = curl_slist_append(list_, line.c_str()); }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

// What the callbacks of one transfer share with the request.
struct Transfer {
  CURL* curl = nullptr;
  HttpResponse* response = nullptr;
  const HttpOptions* options = nullptr;
  const std::atomic<bool>* cancelled = nullptr;
  int file = -1;  // the download's temporary file; -1 keeps the body in memory
  // Body bytes of the current answer; CollectHeader sets it back to 0 at each status line.
  size_t received = 0;
  bool tooLong = false;
  bool writeFailed = false;
  // -1 differs from every real count, so the first progress call counts as movement even at 0
  // bytes.
  curl_off_t lastDown = -1;
  curl_off_t lastUp = -1;
  // Starts at construction, so the read time-out also covers connecting and waiting for the first
  // byte.
  Clock::time_point lastActivity = Clock::now();
  // An exception must not unwind through libcurl's C code, so it is carried here until Perform can
  // throw it again.
  std::exception_ptr progressFailure;
};

// write may take fewer bytes than asked: if 60 of 100 are written, data moves on by 60 and n falls
// to 40 for the next turn. A call interrupted by a signal is repeated; another error, or a write
// of 0 bytes, counts as failure.
bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, data, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

bool StatusIsSuccess(CURL* curl) {
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status < 300;
}

// Sends each piece of the body to the file when a download has a success status, and to memory
// otherwise. Returning 0 for a piece that has bytes makes libcurl end the transfer with a write
// error; the two flags tell Perform the real reason.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  transfer->lastActivity = Clock::now();
  // Checked before the piece is stored: with a limit of 10 and 8 received, a piece of 2 still
  // fits, while one of 3 ends the transfer and nothing of it is kept.
  if (transfer->received + n > transfer->options->MaxBodyBytes) {
    transfer->tooLong = true;
    return 0;  // ends the transfer
  }
  transfer->received += n;
  if (transfer->file >= 0 && StatusIsSuccess(transfer->curl)) {
    if (!WriteAll(transfer->file, data, n)) {
      transfer->writeFailed = true;
      return 0;
    }
  } else {
    transfer->response->Body.append(data, n);
  }
  return n;
}

// A status line starts a new answer (after a redirect or an interim 100): only the last one counts.
void TakeStatusLine(const std::string& line, HttpResponse& response) {
  response.Headers.clear();
  response.Reason.clear();
  // In "HTTP/1.1 404 Not Found" the first space ends the version and the second the code, which
  // leaves "Not Found". Without a second space the reason stays empty.
  const size_t code = line.find(' ');
  if (code == std::string::npos) return;
  const size_t reason = line.find(' ', code + 1);
  if (reason != std::string::npos) response.Reason = Trim(line.substr(reason + 1));
}

size_t CollectHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  transfer->lastActivity = Clock::now();
  const std::string line(data, n);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  if (line.rfind("HTTP/", 0) == 0) {
    TakeStatusLine(line, *transfer->response);
    transfer->received = 0;
    transfer->response->Body.clear();
    return n;
  }
  const size_t colon = line.find(':');
  // The first colon divides, so a value may hold colons: "X-Time: 10:20" gives "X-Time" and
  // "10:20". The blank line that closes the headers has no colon and adds nothing.
  if (colon != std::string::npos && colon > 0) {
    transfer->response->Headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
  }
  return n;
}

// libcurl also calls this while nothing moves, so only a changed counter renews lastActivity;
// otherwise the read time-out could never run out. A result other than 0 ends the transfer.
int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
  auto* transfer = static_cast<Transfer*>(user);
  // A cancel breaks off the transfer from inside the library as well, not only between its steps.
  if (transfer->cancelled && *transfer->cancelled) return 1;
  if (downNow == transfer->lastDown && upNow == transfer->lastUp) return 0;
  transfer->lastActivity = Clock::now();
  const bool downMoved = downNow != transfer->lastDown;
  transfer->lastDown = downNow;
  transfer->lastUp = upNow;
  if (!downMoved || !transfer->options->Progress) return 0;
  try {
    transfer->options->Progress(static_cast<int64_t>(downNow), downTotal > 0 ? static_cast<int64_t>(downTotal) : -1);
  } catch (...) {
    transfer->progressFailure = std::current_exception();
    return 1;  // ends the transfer; the exception is thrown again after it
  }
  return 0;
}

// CURL_BLOB_COPY gives libcurl its own copy, since another thread may replace the string once the
// lock is released. CAINFO and CAPATH are cleared so that the default authorities do not count
// beside the given ones.
void SetTrust(CURL* curl) {
  std::lock_guard lock(TrustMutex());
  const std::string& pem = TrustedAuthorities();
  if (pem.empty()) return;
  curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
}

void SetOptions(CURL* curl, const std::string& url, const HttpOptions& options, Transfer& transfer,
                const HeaderList& headers, char* errorBuffer) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  const bool secure = ::strncasecmp(url.c_str(), "https://", 8) == 0;
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure && options.RefuseDowngrade ? "https" : "http,https");
  // With 0 redirects allowed, the redirect answer itself is returned, for example as status 302;
  // with a higher limit, going beyond it is a transfer error.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.MaxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options.MaxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  SetTrust(curl);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeoutMs));
  // 0 means no limit to libcurl, so a negative value also stands for none.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, options.TotalTimeoutMs)));
  // Lets libcurl refuse a body by its announced length before reading it; Collect counts the
  // bytes, which also covers a body that comes without one.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // Progress calls are off by default. Without them OnProgress would not run, and bytes going out
  // would not count as activity.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

UnicodeString ErrorText(CURLcode code, const char* errorBuffer) {
  // The buffer holds the message for this very failure if libcurl wrote one; otherwise the general
  // text for the code has to do.
  return UnicodeString::FromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
}

HttpOutcome OutcomeOf(CURLcode code) {
  switch (code) {
    case CURLE_OK: return HttpOutcome::Answered;
    // Comes from the connect and total limits; the read time-out is measured by Perform itself and
    // does not pass through here.
    case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return HttpOutcome::Untrusted;
    case CURLE_FILESIZE_EXCEEDED: return HttpOutcome::TooLong;
    default: return HttpOutcome::Failed;
  }
}

// Clears whatever a broken-off answer has already left, so that a failed response never shows half
// a body or the headers of an answer that did not complete.
void Fail(HttpResponse& response, HttpOutcome outcome, const UnicodeString& error) {
  response.Outcome = outcome;
  response.Error = error;
  response.Status = 0;
  response.Reason.clear();
  response.FinalUrl.clear();
  response.Headers.clear();
  response.Body.clear();
}

// A temporary file beside the target that replaces it only when the download is complete.
class PartialFile {
 public:
  // The temporary file lies in the target's own directory because rename replaces a file in one
  // step only within one file system. mkostemp writes the chosen name over the X's in path_, which
  // is therefore the name to rename or unlink later.
  explicit PartialFile(const std::string& target) : target_(target), path_(target + ".part-XXXXXX") {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    created_ = fd_ >= 0;
  }
  // Also runs when a progress callback's exception leaves Download, so a file that was not
  // committed does not stay behind.
  ~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !committed_) ::unlink(path_.c_str());
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  int Fd() const { return fd_; }
  bool Commit() {
    // The bytes reach the disk before the new name does; otherwise a crash could leave the target
    // name on incomplete contents. If the sync or the rename fails, committed_ stays false and the
    // destructor removes the temporary file.
    const bool synced = ::fsync(fd_) == 0;
    ::close(fd_);
    // Keeps the destructor from closing a descriptor number that may belong to another file by
    // then.
    fd_ = -1;
    committed_ = synced && std::rename(path_.c_str(), target_.c_str()) == 0;
    return committed_;
  }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace

std::vector<std::string> HttpResponse::HeaderValues(const std::string& name) const {
  std::vector<std::string> values;
  for (const HttpHeader& header : Headers) {
    if (::strcasecmp(header.Name.c_str(), name.c_str()) == 0) values.push_back(header.Value);
  }
  return values;
}

// The empty result can also mean that the header came with an empty value; HeaderValues tells the
// two apart.
std::string HttpResponse::Header(const std::string& name) const {
  const std::vector<std::string> values = HeaderValues(name);
  return values.empty() ? std::string() : values.front();
}

struct HttpSession::Request {
  std::string url;
  const std::string* body = nullptr;  // a POST when set
  std::string contentType;
  int file = -1;
};

HttpSession::HttpSession() {
  InitLibraryOnce();
  handle_ = curl_easy_init();
  multi_ = curl_multi_init();
}

HttpSession::~HttpSession() {
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

void HttpSession::Cancel() {
  cancelled_ = true;
  // The flag is set first, so the loop finds it when it wakes. libcurl allows curl_multi_wakeup
  // from another thread; without it the cancel could go unnoticed until the current poll ends.
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// A request under way keeps the authorities it began with, since SetTrust reads them once for each
// request.
void HttpSession::SetTrustedAuthorities(const std::string& pem) {
  std::lock_guard lock(TrustMutex());
  TrustedAuthorities() = pem;
}

HttpResponse HttpSession::Get(const UnicodeString& url, const HttpOptions& options) {
  Request request;
  request.url = url.ToUtf8();
  return Perform(request, options);
}

HttpResponse HttpSession::Post(const UnicodeString& url, const std::string& body, const std::string& contentType,
                               const HttpOptions& options) {
  Request request;
  request.url = url.ToUtf8();
  // The body is not copied here or by libcurl; the caller's string outlives the blocking Perform.
  request.body = &body;
  request.contentType = contentType;
  return Perform(request, options);
}

HttpResponse HttpSession::Download(const UnicodeString& url, const UnicodeString& file, const HttpOptions& options) {
  // Created before the request, so a directory that takes no new file is found out without asking
  // the server.
  PartialFile partial(file.ToUtf8());
  if (partial.Fd() < 0) {
    HttpResponse response;
    Fail(response, HttpOutcome::Failed, u"Cannot create a file beside " + file);
    return response;
  }
  Request request;
  request.url = url.ToUtf8();
  request.file = partial.Fd();
  HttpResponse response = Perform(request, options);
  if (response.IsSuccess() && !partial.Commit()) Fail(response, HttpOutcome::Failed, u"Cannot write " + file);
  return response;
}

HttpResponse HttpSession::Perform(const Request& request, const HttpOptions& options) {
  HttpResponse response;
  if (!IsOpen()) {
    Fail(response, HttpOutcome::Failed, u"No HTTP session");
    return response;
  }
  HeaderList headers;
  headers.Add("Cache-Control: no-cache");
  headers.Add("Pragma: no-cache");
  // A server must not make a body wait for its leave to send it.
  headers.Add("Expect:");
  if (request.body) headers.Add("Content-Type: " + request.contentType);
  for (const HttpHeader& header : options.Headers) {
    if (!IsSafeHeader(header)) {
      Fail(response, HttpOutcome::Failed, u"Invalid request header");
      return response;
    }
    headers.Add(header.Name + ": " + header.Value);
  }
  // The content type becomes part of a header line as well, so line breaks are refused here too,
  // before anything is sent.
  if (request.contentType.find_first_of("\r\n") != std::string::npos) {
    Fail(response, HttpOutcome::Failed, u"Invalid request header");
    return response;
  }

  CURL* curl = static_cast<CURL*>(handle_);
  CURLM* multi = static_cast<CURLM*>(multi_);
  // Options of an earlier request must not carry over; the connection cache does.
  curl_easy_reset(curl);
  // The transfer, the response and the error buffer are handed to libcurl by address, so they must
  // outlive the loop and the removal of the handle below.
  Transfer transfer;
  transfer.curl = curl;
  transfer.response = &response;
  transfer.options = &options;
  transfer.cancelled = &cancelled_;
  transfer.file = request.file;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  SetOptions(curl, request.url, options, transfer, headers, errorBuffer);
  if (request.body) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // With the size stated, libcurl does not measure the body as a C string, and zero bytes inside
    // it are sent too.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  HttpOutcome ended = HttpOutcome::Answered;  // set when the loop gives up itself
  curl_multi_add_handle(multi, curl);
  CURLcode code = CURLE_OK;
  // Each turn lets libcurl do what it can without blocking, then checks for the end, a cancel and
  // the read time-out, and only then waits. The end is checked before the cancel, so an answer
  // that is already complete is kept.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      }
      break;
    }
    if (cancelled_) {
      ended = HttpOutcome::Cancelled;
      break;
    }
    int waitMs = kLongestPollMs;
    if (options.ReadTimeoutMs > 0) {
      const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.lastActivity);
      if (idle.count() >= options.ReadTimeoutMs) {
        ended = HttpOutcome::TimedOut;
        break;
      }
      // Wakes in time for the read time-out: with a limit of 1500 ms and 1200 ms idle, the wait is
      // 300 ms instead of 1000.
      waitMs = std::min<int>(waitMs, options.ReadTimeoutMs - static_cast<int>(idle.count()));
    }
    curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
  }
  // Needed after a broken-off transfer too, because the next request adds the same handle again.
  // It comes before the rethrow so that an exception does not leave the handle joined.
  curl_multi_remove_handle(multi, curl);
  if (transfer.progressFailure) std::rethrow_exception(transfer.progressFailure);

  // The order decides which reason is told. A cancel noticed by OnProgress shows only as a library
  // error, so the flag is looked at as well; tooLong and writeFailed come before the general case
  // because Collect's 0 is just a write error to libcurl.
  if (ended == HttpOutcome::Cancelled || (cancelled_ && code != CURLE_OK)) {
    Fail(response, HttpOutcome::Cancelled, u"Cancelled");
  } else if (ended == HttpOutcome::TimedOut) {
    Fail(response, HttpOutcome::TimedOut, u"No answer within " + IntToStr(options.ReadTimeoutMs) + u" ms");
  } else if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
    Fail(response, HttpOutcome::TooLong,
         "The answer is longer than " + IntToStr(static_cast<int64_t>(options.MaxBodyBytes)) + " bytes");
  } else if (transfer.writeFailed) {
    Fail(response, HttpOutcome::Failed, u"Cannot write the downloaded file");
  } else if (code != CURLE_OK) {
    Fail(response, OutcomeOf(code), ErrorText(code, errorBuffer));
  } else {
    response.Outcome = HttpOutcome::Answered;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
    const char* finalUrl = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl) response.FinalUrl = finalUrl;
  }
  return response;
}
