#include "platform/runtime/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// The agent the program has always announced; servers may tell its requests apart by it.
constexpr char kUserAgent[] = "InetURL/1.0";

void InitLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string* body;
  size_t limit;
  bool tooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (transfer->body->size() + n > transfer->limit) {
    transfer->tooLong = true;
    return 0;  // ends the transfer
  }
  transfer->body->append(data, n);
  return n;
}

// The headers that keep proxies and caches from answering instead of the server.
class NoCacheHeaders {
 public:
  NoCacheHeaders() {
    list_ = curl_slist_append(list_, "Cache-Control: no-cache");
    list_ = curl_slist_append(list_, "Pragma: no-cache");
  }
  ~NoCacheHeaders() { curl_slist_free_all(list_); }
  NoCacheHeaders(const NoCacheHeaders&) = delete;
  NoCacheHeaders& operator=(const NoCacheHeaders&) = delete;
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

void SetOptions(CURL* curl, const std::string& url, const HttpOptions& options, Transfer& transfer,
                const NoCacheHeaders& headers, char* errorBuffer) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.MaxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options.MaxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TotalTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

UnicodeString ErrorText(CURLcode code, const Transfer& transfer, const char* errorBuffer, size_t limit) {
  if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
    return "The answer is longer than " + IntToStr(static_cast<int64_t>(limit)) + " bytes";
  }
  return UnicodeString::FromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
}

}  // namespace

HttpSession::HttpSession() {
  InitLibraryOnce();
  handle_ = curl_easy_init();
}

HttpSession::~HttpSession() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

HttpResponse HttpSession::Get(const UnicodeString& url, const HttpOptions& options) {
  HttpResponse response;
  if (!handle_) {
    response.Error = u"No HTTP session";
    return response;
  }
  CURL* curl = static_cast<CURL*>(handle_);
  // Options of an earlier request must not carry over; the connection cache does.
  curl_easy_reset(curl);
  Transfer transfer{&response.Body, options.MaxBodyBytes};
  const NoCacheHeaders headers;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  SetOptions(curl, url.ToUtf8(), options, transfer, headers, errorBuffer);
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    response.Error = ErrorText(code, transfer, errorBuffer, options.MaxBodyBytes);
    response.Body.clear();
    return response;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
  return response;
}
