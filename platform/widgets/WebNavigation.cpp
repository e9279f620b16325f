/*
 * Turns an address or a link into a navigation target, and the bytes of a page into text. Text
 * without a scheme is read as a file path by TargetOfAddress and as a reference relative to the
 * document by TargetOfLink; both end in TargetOfUrl, which sorts by scheme. What cannot be opened
 * comes back as a target of kind Unsupported, not as an exception. DecodeHtml goes by the byte
 * order mark first, then the declared charset, then the bytes themselves.
 */
#include "platform/widgets/WebNavigation.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"

namespace {

// A scheme of two letters or more; one letter is a drive ("C:\..."), which is a path.
bool HasScheme(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(text).hasMatch();
}

// A web address in readable form: every component decoded.
QString DecodedText(const QUrl& url) {
  // Meant for reading, not for parsing again: an encoded %3F in the path comes out as a plain
  // question mark, as if a query began there. The target's Url keeps the encoded form.
  QString text = url.scheme() + QStringLiteral("://");
  if (!url.userName().isEmpty()) {
    text += url.userName(QUrl::FullyDecoded);
    if (!url.password().isEmpty()) text += u':' + url.password(QUrl::FullyDecoded);
    text += u'@';
  }
  text += url.host(QUrl::FullyDecoded);
  // QUrl reports -1 when the address names no port.
  if (url.port() >= 0) text += u':' + QString::number(url.port());
  text += url.path(QUrl::FullyDecoded);
  if (url.hasQuery()) text += u'?' + url.query(QUrl::FullyDecoded);
  if (url.hasFragment()) text += u'#' + url.fragment(QUrl::FullyDecoded);
  return text;
}

NavigationTarget Unsupported(const QString& text) {
  NavigationTarget target;
  target.TargetKind = NavigationTarget::Unsupported;
  target.Url = UnicodeString(text);
  target.Text = UnicodeString(text);
  return target;
}

NavigationTarget BlankTarget() {
  NavigationTarget target;
  target.TargetKind = NavigationTarget::Blank;
  target.Url = u"about:blank";
  target.Text = u"about:blank";
  return target;
}

// Path is the bare file name; a query appears only in Url and Text, while the fragment is also
// kept by itself.
NavigationTarget LocalFileTarget(const QUrl& url) {
  NavigationTarget target;
  target.TargetKind = NavigationTarget::LocalFile;
  target.Url = UnicodeString(url.toString(QUrl::FullyEncoded));
  target.Path = UnicodeString(url.toLocalFile());
  target.Fragment = UnicodeString(url.fragment(QUrl::FullyDecoded));
  QString text = url.toLocalFile();
  if (url.hasQuery()) text += u'?' + url.query(QUrl::FullyDecoded);
  if (url.hasFragment()) text += u'#' + url.fragment(QUrl::FullyDecoded);
  target.Text = UnicodeString(text);
  return target;
}

NavigationTarget TargetOfUrl(const QUrl& url, const QString& asGiven) {
  // A refused address keeps the text as it was given, not as QUrl would write it.
  if (!url.isValid()) return Unsupported(asGiven);
  const QString scheme = url.scheme().toLower();
  if (scheme == u"about") return url.path().compare(u"blank", Qt::CaseInsensitive) == 0 ? BlankTarget() : Unsupported(asGiven);
  if (scheme == u"file") return LocalFileTarget(url);
  if (scheme != u"http" && scheme != u"https") return Unsupported(asGiven);
  NavigationTarget target;
  target.TargetKind = NavigationTarget::WebAddress;
  target.Url = UnicodeString(url.toString(QUrl::FullyEncoded));
  target.Text = UnicodeString(DecodedText(url));
  return target;
}

// A path, possibly followed by "?query" and "#fragment" when the whole names no file.
QUrl UrlOfPath(const UnicodeString& address) {
  const UnicodeString whole = ExpandFileName(address);
  // The whole name is tried first, because a file name may contain #: an existing notes#1.html is
  // that file, while page.html#top is cut at the # when no file has the full name.
  if (FileSystem::FileExists(whole)) return QUrl::fromLocalFile(whole.qt());
  const QString text = address.qt();
  const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[?#]")));
  if (cut < 0) return QUrl::fromLocalFile(whole.qt());
  QUrl url = QUrl::fromLocalFile(ExpandFileName(UnicodeString(text.left(cut))).qt());
  QString rest = text.mid(cut);
  // The fragment is split off first, since a question mark after # belongs to it: ?a=1#b?c gives
  // the query a=1 and the fragment b?c.
  if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
    url.setFragment(rest.mid(hash + 1));
    rest.truncate(hash);
  }
  if (rest.startsWith(u'?')) url.setQuery(rest.mid(1));
  return url;
}

// A relative reference whose first segment holds ":" is no valid reference by itself; "./" in
// front keeps it a path in the document's folder.
QUrl RelativeReference(const QString& href) {
  const qsizetype end = href.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
  // Only a colon before the first slash, question mark or # matters: 1:2.html gets the prefix,
  // docs/1:2.html does not.
  const bool colonInFirstSegment = href.left(end < 0 ? href.size() : end).contains(u':');
  return QUrl(colonInFirstSegment ? QStringLiteral("./") + href : href);
}

// Searches the first 1024 bytes, in lower case, for the first charset= without parsing any markup.
// Quotes and blanks before the label are skipped, so charset="UTF-8" gives utf-8; without a
// declaration the result is empty.
QString CharsetDeclared(std::string_view bytes) {
  std::string head(bytes.substr(0, 1024));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t at = head.find("charset=");
  if (at == std::string::npos) return {};
  size_t begin = at + 8;
  while (begin < head.size() && (head[begin] == '"' || head[begin] == '\'' || head[begin] == ' ')) ++begin;
  size_t end = begin;
  while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) || std::strchr("-_.:", head[end]))) ++end;
  return QString::fromLatin1(head.substr(begin, end - begin));
}

bool IsWindows1252Label(const QString& charset) {
  // The labels that browsers read as Windows-1252.
  static const char* const labels[] = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1",
                                       "iso8859-1",    "latin1", "us-ascii", "ascii"};
  return std::any_of(std::begin(labels), std::end(labels), [&](const char* label) { return charset == QLatin1String(label); });
}

}  // namespace

NavigationTarget TargetOfAddress(const UnicodeString& address) {
  const UnicodeString text = address.Trim();
  if (text.IsEmpty()) return BlankTarget();
  if (HasScheme(text.qt())) return TargetOfUrl(QUrl(text.qt()), text.qt());
  return TargetOfUrl(UrlOfPath(text), text.qt());
}

NavigationTarget TargetOfLink(const UnicodeString& href, const UnicodeString& documentUrl) {
  const QString text = href.Trim().qt();
  if (HasScheme(text)) return TargetOfUrl(QUrl(text), text);
  QUrl base(documentUrl.qt());
  // The trailing delimiter below matters, because resolving replaces whatever follows the last
  // slash: a.html against /docs/site would give /docs/a.html, against /docs/site/ it gives
  // /docs/site/a.html.
  if (!base.isLocalFile()) {
    // A page without a file of its own (about:blank) has the current folder as its place.
    base = QUrl::fromLocalFile(IncludeTrailingPathDelimiter(FileSystem::CurrentFolder()).qt());
  }
  // A link that is only a fragment, such as #top, resolves to the document's own address, which
  // SameDocument then recognises.
  return TargetOfUrl(base.resolved(RelativeReference(text)), text);
}

// The fragment is ignored but the query counts: page.html#a and page.html#b are the same document,
// page.html?x=1 is another. Targets that are not local files never match, even when equal.
bool SameDocument(const NavigationTarget& a, const NavigationTarget& b) {
  if (a.TargetKind != NavigationTarget::LocalFile || b.TargetKind != NavigationTarget::LocalFile) return false;
  return QUrl(a.Url.qt()).adjusted(QUrl::RemoveFragment) == QUrl(b.Url.qt()).adjusted(QUrl::RemoveFragment);
}

UnicodeString DecodeHtml(std::string_view bytes) {
  if (CodePage::DetectBom(bytes) != CodePage::Bom::None) return CodePage::DecodeText(bytes);
  const QString charset = CharsetDeclared(bytes);
  // Caught before Qt's decoder, which would read iso-8859-1 literally and turn bytes 0x80 to 0x9F
  // into control characters; in Windows-1252, 0x80 is the euro sign.
  if (IsWindows1252Label(charset)) return CodePage::FromCp1252(bytes);
  // UTF-8, declared or not, is recognised below; bytes that are no UTF-8 then read as Windows-1252.
  if (!charset.isEmpty() && charset != u"utf-8" && charset != u"utf8") {
    QStringDecoder decoder(charset.toLatin1().constData());
    // A label the decoder does not know is no error: the bytes then decide, as if nothing were
    // declared.
    if (decoder.isValid()) return UnicodeString(QString(decoder.decode(QByteArrayView(bytes.data(), bytes.size()))));
  }
  return CodePage::DecodeText(bytes);
}
