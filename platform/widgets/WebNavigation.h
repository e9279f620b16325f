#pragma once
// Where a navigation of the HTML view goes, worked out before anything is loaded.
//
// The window code decides about a navigation from its target as text: it looks for markers such as
// "[JUMP]" or "[PLUGIN]" and compares prefixes with folders and schemes. So the target is reported
// decoded ("%20" is a blank, "%5B" a "["), and a local file as its path, keeping a query and a
// fragment ("/data/info.html?info=orvelin").
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

struct NavigationTarget {
  enum Kind {
    Blank,        // "about:blank": an empty page
    LocalFile,    // a file on this computer, shown inside the view
    WebAddress,   // http or https: handed to the user's browser, never fetched inside
    Unsupported,  // any other scheme (mailto, javascript, ftp, ...): nothing happens
  };

  Kind TargetKind = Blank;
  // The absolute address, encoded ("file:///data/a%20b.html", "https://host/x").
  UnicodeString Url;
  // The target as the navigation event reports it (see above).
  UnicodeString Text;
  // LocalFile only: the file's absolute path, without query and fragment.
  UnicodeString Path;
  // LocalFile only: the part after "#", decoded; empty when there is none.
  UnicodeString Fragment;
};

// The target of an address given to Navigate: "about:blank", an address with a scheme, or a path.
// A relative path is taken from the current folder; a path that names no file but holds "?" or "#"
// is the file before it with a query or a fragment. An empty address is "about:blank".
NavigationTarget TargetOfAddress(const UnicodeString& address);

// The target of a link in the document at `documentUrl` (an encoded absolute address): a relative
// link is resolved against the document, as browsers do. A link that is no valid address by itself,
// such as "[PLUGIN]https://host/x", is still resolved as a relative path.
NavigationTarget TargetOfLink(const UnicodeString& href, const UnicodeString& documentUrl);

// True when both name the same document, ignoring the fragment (a jump inside the page).
bool SameDocument(const NavigationTarget& a, const NavigationTarget& b);

// The text of an HTML document's bytes: a byte-order mark decides, else the charset that the
// document declares in its first 1024 bytes, else valid UTF-8 is UTF-8 and anything else
// Windows-1252.
UnicodeString DecodeHtml(std::string_view bytes);
