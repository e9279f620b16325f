#pragma once
// The one exception type of the system: carries a (Dutch) UnicodeString message. The derived kinds
// are the few that callers catch apart.
#include <exception>
#include <string>

#include "platform/runtime/UnicodeString.h"

class Exception : public std::exception {
 public:
  explicit Exception(const UnicodeString& message) : Message(message), utf8_(message.ToUtf8()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }

  UnicodeString Message;

 private:
  std::string utf8_;
};

// A text that is not a number where one was required.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a string or list.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened, created, read or written.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class EReadError : public Exception {
 public:
  using Exception::Exception;
};
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A silent abort: unwinds without an error box.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};
