#include "platform/widgets/CppWebBrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/WebNavigation.h"

namespace {

enum class DocumentKind { Html, Text, Image, Unshowable };

bool LooksLikeHtml(std::string_view bytes) {
  std::string head(bytes.substr(0, 256));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return false;
  return head.compare(start, 5, "<html") == 0 || head.compare(start, 14, "<!doctype html") == 0;
}

// The engine takes a page's kind from its name; these names it shows as HTML itself.
bool HtmlByName(const UnicodeString& path) {
  static const QStringList html = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("shtm"),
                                   QStringLiteral("shtml"), QStringLiteral("xhtml")};
  return html.contains(ExtractFileExt(path).LowerCase().qt().mid(1));
}

DocumentKind KindOfDocument(const UnicodeString& path, std::string_view bytes) {
  const QString ext = ExtractFileExt(path).LowerCase().qt().mid(1);
  if (HtmlByName(path)) return DocumentKind::Html;
  if (!ext.isEmpty() && QImageReader::supportedImageFormats().contains(ext.toLatin1())) return DocumentKind::Image;
  if (LooksLikeHtml(bytes)) return DocumentKind::Html;
  // Text has no zero bytes, unless it is UTF-16.
  const bool utf16 = CodePage::DetectBom(bytes) == CodePage::Bom::Utf16LE || CodePage::DetectBom(bytes) == CodePage::Bom::Utf16BE;
  if (!utf16 && bytes.substr(0, 8192).find('\0') != std::string_view::npos) return DocumentKind::Unshowable;
  return DocumentKind::Text;
}

// True when the file, links resolved, lies below the folder.
bool LiesBelow(const UnicodeString& path, const UnicodeString& folder) {
  if (folder.IsEmpty()) return false;
  const UnicodeString file = FileSystem::CanonicalPath(path);
  const UnicodeString root = FileSystem::CanonicalPath(folder);
  return !root.IsEmpty() && !file.IsEmpty() && file.StartsWith(IncludeTrailingPathDelimiter(root));
}

// The find bar's edit: Esc closes the bar, Shift+Enter searches backwards.
class FindEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<bool(QKeyEvent*)> OnKey;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (OnKey && OnKey(event)) return;
    QLineEdit::keyPressEvent(event);
  }
};

std::function<void(const UnicodeString&)>& EngineLog() {
  static std::function<void(const UnicodeString&)> log;
  return log;
}

void LogEngine(const UnicodeString& text) {
  if (EngineLog()) EngineLog()(text);
}

// Before the engine's first start. The engine cannot make the sandbox of its page processes for
// root, and then ends the whole program at the first page; as root it starts without one.
void PrepareEngine() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  if (geteuid() != 0) return;
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  LogEngine(u"HTML-weergave: het programma draait als root, waarvoor de paginaprocessen geen afgeschermde "
            u"omgeving (sandbox) kunnen maken; de weergave start daarom zonder.");
}

QWidget* NewContainer() {
  PrepareEngine();
  auto* container = new QWidget;
  container->setFocusPolicy(Qt::StrongFocus);
  return container;
}

// Pages read local files only: every request of another scheme is refused before it is made.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme();
    if (scheme != QLatin1String("file") && scheme != QLatin1String("data")) info.block(true);
  }
};

// Each view's own say over the files its page reads (see TCppWebBrowser::SetReadFolders).
class ReadInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  std::function<bool(const QUrl&, bool mainFrame)> Allows;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const bool mainFrame = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (!Allows || !Allows(info.requestUrl(), mainFrame)) info.block(true);
  }
};

// The address a link or a form's button points to, as two addresses of the same target compare.
QString Comparable(const QUrl& url, QUrl::FormattingOptions options = QUrl::None) {
  return QUrl::fromPercentEncoding(url.adjusted(options | QUrl::NormalizePathSegments).toEncoded());
}

// What the person acted on last in the page: the link (or the form's send button) under a click or
// a key of theirs. Only a navigation to that very target may leave the page, once, shortly after.
//
// The page's own scripts cannot make such an event: the view's script, in a world of its own that
// the page cannot reach, hears only events the engine marks as the person's (isTrusted), and tells
// them to the view as console messages that carry this view's secret mark.
class PersonActivation {
 public:
  PersonActivation() {
    for (int i = 0; i < 4; ++i) mark_ += QString::number(QRandomGenerator::system()->generate(), 16);
    mark_ += QLatin1Char(':');
  }

  // The script that reports the person's clicks and keys; it runs in every frame of every page.
  QWebEngineScript Script() const {
    QWebEngineScript script;
    script.setName(QStringLiteral("person-activation"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    // A click (with any button) or Enter on (something inside) a link gives the link; one on a
    // form's send button gives the form's address (read from the attributes: a form's fields can
    // shadow its properties by their names). Space on a focused button ends in a click of its own.
    script.setSourceCode(QStringLiteral(
        "(function() {"
        "  var mark = '%1';"
        "  function attribute(node, name) { return Element.prototype.getAttribute.call(node, name); }"
        "  function target(node) {"
        "    for (; node; node = node.parentNode || node.host) {"
        "      if ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.href)"
        "        return 'a' + node.href;"
        "      if ((node instanceof HTMLButtonElement || node instanceof HTMLInputElement) && node.form &&"
        "          (node.type == 'submit' || node.type == 'image'))"
        "        return 'f' + new URL(attribute(node, 'formaction') || attribute(node.form, 'action') || '',"
        "                             document.baseURI).href;"
        "    }"
        "    return '';"
        "  }"
        "  function report(node) { var t = target(node); if (t) console.log(mark + t); }"
        "  function clicked(e) { if (e.isTrusted) report(e.composedPath()[0]); }"
        "  window.addEventListener('click', clicked, true);"
        "  window.addEventListener('auxclick', clicked, true);"
        "  window.addEventListener('keydown', function(e) {"
        "    if (e.isTrusted && e.key == 'Enter') report(e.composedPath()[0]);"
        "  }, true);"
        "})();")
                              .arg(mark_));
    return script;
  }

  // A console message of the page; true when it was the view's script's report.
  bool Heard(const QString& message) {
    if (!message.startsWith(mark_) || message.size() < mark_.size() + 2) return false;
    form_ = message.at(mark_.size()) == QLatin1Char('f');
    target_ = QUrl(message.mid(mark_.size() + 1));
    since_.start();
    return true;
  }

  // Whether a navigation the page asks for goes to what the person acted on just before; it uses
  // that up. A form's button stands for the form's address whatever query its fields give it.
  bool Take(const QUrl& url, bool formSent) {
    const QUrl::FormattingOptions options = form_ ? QUrl::RemoveQuery | QUrl::RemoveFragment : QUrl::None;
    const bool same = Recent() && formSent == form_ && Comparable(url, options) == Comparable(target_, options);
    if (same) target_.clear();
    return same;
  }
  // Whether the person acted on a link just before (a page asks for a new window before it names
  // the address).
  bool Recent() const { return target_.isValid() && since_.isValid() && since_.elapsed() < kMilliseconds; }

 private:
  static constexpr qint64 kMilliseconds = 3000;  // the engine asks a moment after the event
  QString mark_;
  QUrl target_;
  bool form_ = false;
  QElapsedTimer since_;
};

// The page a link that asks for a new window gets: it only learns the address, which the view
// decides on; it never loads anything itself.
class OpenerPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  std::function<void(const QUrl&)> OnAddress;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame && OnAddress) {
      auto address = std::move(OnAddress);
      OnAddress = nullptr;
      address(url);
    }
    return false;
  }
};

// One profile for every view of the process: in memory only, local files only.
QWebEngineProfile* SharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (profile) return profile;
  profile = new QWebEngineProfile(QCoreApplication::instance());
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
  QWebEngineSettings* settings = profile->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  // Without it a page has not even its own style sheets; each view's request check decides instead.
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
  settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
  return profile;
}

// The page lets through only the loads the view starts itself. A link the person follows is
// handed to the view, which decides and loads; a navigation the page starts itself (a script, a
// redirect, a refresh, a form sent by a script) goes nowhere.
class ViewPage : public QWebEnginePage {
 public:
  explicit ViewPage(QWidget* view) : QWebEnginePage(SharedProfile(), view) { scripts().insert(person.Script()); }

  std::function<void(const QUrl&)> OnNavigate;
  // Whether the page may read this local file in a frame of its own.
  std::function<bool(const QUrl&)> MayRead;
  bool ownLoad = false;
  PersonActivation person;
  // The last navigation the page started and was refused: its end ends the load it cut short.
  QUrl refused;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (!isMainFrame) return url.scheme() == QLatin1String("about") || (url.isLocalFile() && MayRead && MayRead(url));
    if (ownLoad) {
      ownLoad = false;
      return true;
    }
    const bool followed = (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted) &&
                          person.Take(url, type == NavigationTypeFormSubmitted);
    if (!followed) {
      refused = url;
      return false;
    }
    Follow(url);
    return false;
  }

  // A link that asks for a new window is followed in this view, when it is the one the person
  // acted on.
  QWebEnginePage* createWindow(WebWindowType) override {
    if (!person.Recent()) return nullptr;
    auto* opener = new OpenerPage(SharedProfile(), this);
    opener->OnAddress = [this, opener](const QUrl& url) {
      opener->deleteLater();
      if (person.Take(url, false)) Follow(url);
    };
    return opener;
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    person.Heard(message);
  }

 private:
  // Decided after the engine's call has returned: the handler may load another page.
  void Follow(const QUrl& url) {
    QTimer::singleShot(0, this, [this, url] {
      if (OnNavigate) OnNavigate(url);
    });
  }
};

// Waits, with events running, until `done` holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    // The engine answers from its own threads: a short loop waits for that, where processing the
    // events already there would spin.
    QEventLoop pause;
    QTimer::singleShot(10, &pause, &QEventLoop::quit);
    pause.exec();
  }
  return true;
}

constexpr int kEngineWait = 30000;

}  // namespace

struct TCppWebBrowser::Impl {
  explicit Impl(TCppWebBrowser* browser);

  bool Allowed(const NavigationTarget& target);
  bool MayRead(const QUrl& url, bool mainFrame) const;
  void Go(const NavigationTarget& target, int flags);
  void Move(int to);
  bool Display(const NavigationTarget& target);
  void Load(const NavigationTarget& target);
  void Show(const QUrl& url);
  void ShowHtml(const QString& html, const QUrl& base);
  void ShowUnshowable(const UnicodeString& path);
  bool RefuseLarge(const NavigationTarget& target);
  void TellNotShown(const UnicodeString& path, bool processEnded);
  void ScrollTo(const UnicodeString& fragment);
  void Record(const NavigationTarget& target, int flags);
  void ReportCommandStates();
  bool Find(const UnicodeString& text, bool backwards);
  void FindFromBar(bool backwards);
  void ShowFind();
  bool Print();
  void SetZoom(double zoom);
  void PageProcessEnded(int exitCode);
  void AddKey(const QKeySequence& keys, std::function<void()> action);
  bool FindBarKey(QKeyEvent* event);

  TCppWebBrowser* browser;
  QWidget* container;
  QWebEngineView* view;
  ViewPage* page;
  QWidget* findBar;
  FindEdit* findEdit;

  std::vector<NavigationTarget> history;
  int index = -1;
  NavigationTarget current;  // about:blank
  std::string bytes;         // the page as read
  bool savable = false;
  bool awaitingLoad = false;  // a load was asked for that has not ended yet
  QUrl awaitedUrl;            // its address; empty for a page given as text without a base
  bool backReported = false;
  bool forwardReported = false;
  double zoom = 1.0;
  UnicodeString scriptFolder;
  std::vector<UnicodeString> readFolders;
  UnicodeString lastFind;
  int64_t largestPage = 0;
};

TCppWebBrowser::Impl::Impl(TCppWebBrowser* owner)
    : browser(owner), container(owner->Handle()), view(new QWebEngineView(container)), page(new ViewPage(view)),
      findBar(new QWidget(container)), findEdit(new FindEdit(findBar)) {
  current = TargetOfAddress(u"about:blank");
  auto* reads = new ReadInterceptor(page);
  reads->Allows = [this](const QUrl& url, bool mainFrame) { return MayRead(url, mainFrame); };
  page->setUrlRequestInterceptor(reads);
  page->MayRead = [this](const QUrl& url) { return MayRead(url, false); };
  view->setPage(page);
  view->setContextMenuPolicy(Qt::NoContextMenu);

  auto* previous = new QToolButton(findBar);
  previous->setText(QStringLiteral("Vorige"));
  auto* next = new QToolButton(findBar);
  next->setText(QStringLiteral("Volgende"));
  findEdit->setPlaceholderText(QStringLiteral("Zoeken"));
  auto* barLayout = new QHBoxLayout(findBar);
  barLayout->setContentsMargins(2, 2, 2, 2);
  barLayout->addWidget(findEdit, 1);
  barLayout->addWidget(previous);
  barLayout->addWidget(next);
  findBar->hide();

  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(findBar);
  layout->addWidget(view, 1);
  container->setFocusProxy(view);

  // A load ends with a state for its own address: the end of an older load, cut short by the one
  // asked for or arriving after it, does not end the wait for that one.
  QObject::connect(page, &QWebEnginePage::loadingChanged, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !awaitingLoad) return;
    if (info.url() == page->refused ||
        (awaitedUrl.isEmpty() ? info.url().scheme() == QLatin1String("data")
                              : info.url().matches(awaitedUrl, QUrl::RemoveFragment | QUrl::NormalizePathSegments))) {
      awaitingLoad = false;
    }
  });
  QObject::connect(page, &QWebEnginePage::loadFinished, [this] { view->setZoomFactor(zoom); });
  QObject::connect(page, &QWebEnginePage::renderProcessTerminated,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                     if (status != QWebEnginePage::NormalTerminationStatus) PageProcessEnded(exitCode);
                   });
  page->OnNavigate = [this](const QUrl& url) {
    CallGuarded([this, &url] { Go(TargetOfLink(UnicodeString(url.toString(QUrl::FullyEncoded)), current.Url), 0); });
  };

  QObject::connect(findEdit, &QLineEdit::textEdited, [this] { FindFromBar(false); });
  QObject::connect(next, &QToolButton::clicked, [this] { FindFromBar(false); });
  QObject::connect(previous, &QToolButton::clicked, [this] { FindFromBar(true); });
  findEdit->OnKey = [this](QKeyEvent* event) { return FindBarKey(event); };

  AddKey(QKeySequence::Find, [this] { ShowFind(); });
  AddKey(QKeySequence::FindNext, [this] { Find(lastFind, false); });
  AddKey(QKeySequence::FindPrevious, [this] { Find(lastFind, true); });
  AddKey(QKeySequence::Print, [this] { Print(); });
  AddKey(QKeySequence::Back, [this] { Move(index - 1); });
  AddKey(QKeySequence::Forward, [this] { Move(index + 1); });
  AddKey(QKeySequence::ZoomIn, [this] { SetZoom(zoom * 1.1); });
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { SetZoom(zoom * 1.1); });
  AddKey(QKeySequence::ZoomOut, [this] { SetZoom(zoom / 1.1); });
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetZoom(1.0); });
}

// The view's own keys, in the page and in the find bar.
void TCppWebBrowser::Impl::AddKey(const QKeySequence& keys, std::function<void()> action) {
  auto* key = new QAction(container);
  key->setShortcut(keys);
  key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(key, &QAction::triggered, [action = std::move(action)] { CallGuarded(action); });
  container->addAction(key);
}

// The page shown is read as the view decided; what it reads itself must lie below a read folder
// or in the page's own folder, unless that folder is the home folder or the root.
bool TCppWebBrowser::Impl::MayRead(const QUrl& url, bool mainFrame) const {
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return true;
  if (!url.isLocalFile()) return false;
  if (mainFrame && awaitingLoad && url.matches(awaitedUrl, QUrl::RemoveFragment | QUrl::NormalizePathSegments)) return true;
  const UnicodeString path(url.toLocalFile());
  for (const UnicodeString& folder : readFolders) {
    if (LiesBelow(path, folder)) return true;
  }
  if (current.TargetKind != NavigationTarget::LocalFile) return false;
  const UnicodeString own = FileSystem::CanonicalPath(ExtractFileDir(current.Path));
  const UnicodeString home = FileSystem::CanonicalPath(StandardFolders::Home());
  if (own.IsEmpty() || own == u"/" || own == home || IncludeTrailingPathDelimiter(home).StartsWith(IncludeTrailingPathDelimiter(own))) {
    return false;
  }
  return LiesBelow(path, own);
}

bool TCppWebBrowser::Impl::Allowed(const NavigationTarget& target) {
  if (!browser->OnBeforeNavigate2) return true;
  bool cancel = false;
  browser->OnBeforeNavigate2(browser, target.Text, cancel);
  return !cancel;
}

void TCppWebBrowser::Impl::Go(const NavigationTarget& target, int flags) {
  if (!Allowed(target)) return;
  if (!Display(target)) return;
  Record(target, flags);
}

void TCppWebBrowser::Impl::Move(int to) {
  if (to < 0 || to >= static_cast<int>(history.size())) return;
  const NavigationTarget target = history[to];
  if (!Allowed(target)) return;
  if (!Display(target)) return;
  // The handler may have navigated meanwhile; the entry is only taken while it is still there.
  if (to < static_cast<int>(history.size())) index = to;
  ReportCommandStates();
}

// Shows the target; false when it is not shown inside (a web address, an unknown scheme).
bool TCppWebBrowser::Impl::Display(const NavigationTarget& target) {
  switch (target.TargetKind) {
    case NavigationTarget::WebAddress:
      Shell::OpenUrl(target.Url);
      return false;
    case NavigationTarget::Unsupported:
      return false;
    case NavigationTarget::Blank:
      Show(QUrl(QStringLiteral("about:blank")));
      bytes.clear();
      savable = false;
      break;
    case NavigationTarget::LocalFile:
      if (SameDocument(target, current) && !target.Fragment.IsEmpty()) {
        ScrollTo(target.Fragment);
      } else {
        Load(target);
      }
      break;
  }
  current = target;
  return true;
}

void TCppWebBrowser::Impl::Load(const NavigationTarget& target) {
  if (RefuseLarge(target)) return;
  std::string read;
  try {
    read = FileSystem::ReadFileBytes(target.Path);
  } catch (const Exception&) {
    ShowUnshowable(target.Path);
    return;
  }
  const QUrl url(target.Url.qt());
  switch (KindOfDocument(target.Path, read)) {
    case DocumentKind::Html:
      // Scripts run only in the program's own report output.
      page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                     LiesBelow(target.Path, scriptFolder));
      if (HtmlByName(target.Path)) {
        Show(url);
      } else {
        ShowHtml(DecodeHtml(read).qt(), url);
      }
      break;
    case DocumentKind::Text:
      ShowHtml(QStringLiteral("<pre style=\"white-space: pre-wrap\">%1</pre>")
                   .arg(CodePage::DecodeText(read).qt().toHtmlEscaped()),
               url);
      break;
    case DocumentKind::Image:
      Show(url);
      break;
    case DocumentKind::Unshowable:
      ShowUnshowable(target.Path);
      return;
  }
  bytes = std::move(read);
  savable = true;
}

void TCppWebBrowser::Impl::Show(const QUrl& url) {
  page->ownLoad = true;
  awaitingLoad = true;
  awaitedUrl = url;
  page->load(url);
}

void TCppWebBrowser::Impl::ShowHtml(const QString& html, const QUrl& base) {
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  page->ownLoad = true;
  awaitingLoad = true;
  awaitedUrl = base;  // the engine ends a page given as text under its base, if it has one
  page->setHtml(html, base);
}

void TCppWebBrowser::Impl::ShowUnshowable(const UnicodeString& path) {
  ShowHtml(QStringLiteral("<p>Het bestand %1 kan niet worden weergegeven.</p>").arg(path.qt().toHtmlEscaped()), {});
  bytes.clear();
  savable = false;
}

// A file over the limit is not read at all: its page says why and the owner is told.
bool TCppWebBrowser::Impl::RefuseLarge(const NavigationTarget& target) {
  if (largestPage <= 0) return false;
  const int64_t size = FileSystem::FileSize(target.Path);
  if (size <= largestPage) return false;
  const QString megabytes = QString::number(static_cast<double>(size) / (1024.0 * 1024.0), 'f', 0);
  ShowHtml(QStringLiteral("<p>Het bestand %1 (%2 MB) is te groot om hier te worden weergegeven.</p>")
               .arg(target.Path.qt().toHtmlEscaped(), megabytes),
           {});
  bytes.clear();
  savable = false;
  TellNotShown(target.Path, false);
  return true;
}

// Told after the engine's call or the navigation has returned, so that the handler may ask.
void TCppWebBrowser::Impl::TellNotShown(const UnicodeString& path, bool processEnded) {
  QTimer::singleShot(0, container, [this, path, processEnded] {
    CallGuarded([&] {
      if (browser->OnPageNotShown) browser->OnPageNotShown(browser, path, processEnded);
    });
  });
}

// A jump inside the page: no load, the element with that id or name comes into view.
void TCppWebBrowser::Impl::ScrollTo(const UnicodeString& fragment) {
  const QString name = QString::fromUtf8(QJsonDocument(QJsonArray{fragment.qt()}).toJson(QJsonDocument::Compact));
  page->runJavaScript(QStringLiteral("(function(n){var e=document.getElementById(n)||document.getElementsByName(n)[0];"
                                     "if(e)e.scrollIntoView();})(%1[0])")
                          .arg(name),
                      QWebEngineScript::ApplicationWorld);
}

void TCppWebBrowser::Impl::Record(const NavigationTarget& target, int flags) {
  if ((flags & navNoHistory) && index >= 0) {
    history[index] = target;
  } else {
    history.resize(index + 1);
    history.push_back(target);
    index = static_cast<int>(history.size()) - 1;
  }
  ReportCommandStates();
}

void TCppWebBrowser::Impl::ReportCommandStates() {
  const bool back = browser->CanGoBack();
  const bool forward = browser->CanGoForward();
  const bool backChanged = back != backReported;
  const bool forwardChanged = forward != forwardReported;
  backReported = back;
  forwardReported = forward;
  if (!browser->OnCommandStateChange) return;
  if (forwardChanged) browser->OnCommandStateChange(browser, CSC_NAVIGATEFORWARD, forward);
  if (backChanged) browser->OnCommandStateChange(browser, CSC_NAVIGATEBACK, back);
}

bool TCppWebBrowser::Impl::Find(const UnicodeString& text, bool backwards) {
  if (text.IsEmpty()) return false;
  browser->WaitUntilLoaded();
  lastFind = text;
  // The answer may come after the wait gave up: it is kept where it outlives this call.
  auto matches = std::make_shared<int>(-1);
  const QWebEnginePage::FindFlags flags = backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags();
  page->findText(text.qt(), flags, [matches](const QWebEngineFindTextResult& result) {
    *matches = result.numberOfMatches();
  });
  return WaitFor([&matches] { return *matches >= 0; }, kEngineWait) && *matches > 0;
}

void TCppWebBrowser::Impl::FindFromBar(bool backwards) {
  const UnicodeString text(findEdit->text());
  if (text.IsEmpty()) page->findText(QString());
  const bool found = text.IsEmpty() || Find(text, backwards);
  // A text the page does not hold shows in a reddish edit, as browsers do.
  findEdit->setStyleSheet(found ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
}

void TCppWebBrowser::Impl::ShowFind() {
  findBar->show();
  findEdit->setFocus(Qt::OtherFocusReason);
  findEdit->selectAll();
}

bool TCppWebBrowser::Impl::FindBarKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      findBar->hide();
      page->findText(QString());
      view->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FindFromBar(event->modifiers() & Qt::ShiftModifier);
      return true;
    default:
      return false;
  }
}

bool TCppWebBrowser::Impl::Print() {
  browser->WaitUntilLoaded();
  if (!AskForPrinter(browser->DocumentName.IsEmpty() ? current.Text : browser->DocumentName)) return false;
  // The page prints at its own size, whatever the zoom on screen.
  auto outcome = std::make_shared<int>(-1);  // -1 printing, 0 failed, 1 printed
  QPrinter& printer = ThePrinter();
  QMetaObject::Connection done;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    // The engine's own PDF keeps the page's text (to select and search), where a print onto the
    // printer's PDF would be page images.
    done = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished,
                            [outcome](const QString&, bool ok) { *outcome = ok ? 1 : 0; });
    page->printToPdf(printer.outputFileName(), printer.pageLayout(), printer.pageRanges());
  } else {
    done = QObject::connect(view, &QWebEngineView::printFinished, [outcome](bool ok) { *outcome = ok ? 1 : 0; });
    view->print(&printer);
  }
  WaitFor([&outcome] { return *outcome >= 0; }, kEngineWait);
  QObject::disconnect(done);
  if (*outcome != 1 || printer.printerState() == QPrinter::Error) throw Exception(u"Het afdrukken is mislukt.");
  return true;
}

// The page's process ended abnormally: the view stands empty, which the user is told (after the
// engine's call has returned) instead of being left with a blank window. The next page starts a
// new process.
void TCppWebBrowser::Impl::PageProcessEnded(int exitCode) {
  awaitingLoad = false;
  const UnicodeString code = UnicodeString(QString::number(exitCode));
  LogEngine(u"HTML-weergave: het paginaproces is onverwacht gestopt (code " + code + u") bij " + current.Text);
  if (browser->OnPageNotShown) {
    TellNotShown(current.TargetKind == NavigationTarget::LocalFile ? current.Path : current.Text, true);
    return;
  }
  QTimer::singleShot(0, container, [code] {
    DialogRequest request;
    request.Caption = UnicodeString(QGuiApplication::applicationDisplayName());
    request.Text = u"De pagina kan niet worden weergegeven: de HTML-weergave is onverwacht gestopt (code " + code +
                   u"). Open de pagina opnieuw om het nog eens te proberen.";
    request.BoxKind = DialogRequest::Error;
    TheDialogService().Show(request);
  });
}

void TCppWebBrowser::Impl::SetZoom(double wanted) {
  zoom = std::clamp(wanted, 0.25, 5.0);
  view->setZoomFactor(zoom);
}

TCppWebBrowser::TCppWebBrowser(TComponent* owner)
    : TWinControl(owner, NewContainer()), impl_(std::make_unique<Impl>(this)) {
  SetTabStop(true);
  Handle()->resize(300, 150);
}

TCppWebBrowser::~TCppWebBrowser() = default;

void TCppWebBrowser::Navigate(const UnicodeString& url, int flags) { impl_->Go(TargetOfAddress(url), flags); }
void TCppWebBrowser::GoBack() { impl_->Move(impl_->index - 1); }
void TCppWebBrowser::GoForward() { impl_->Move(impl_->index + 1); }
bool TCppWebBrowser::CanGoBack() const { return impl_->index > 0; }
bool TCppWebBrowser::CanGoForward() const { return impl_->index + 1 < static_cast<int>(impl_->history.size()); }
UnicodeString TCppWebBrowser::LocationURL() const { return impl_->current.Text; }
void TCppWebBrowser::ShowFind() { impl_->ShowFind(); }
bool TCppWebBrowser::Find(const UnicodeString& text, bool backwards) { return impl_->Find(text, backwards); }
bool TCppWebBrowser::Print() { return impl_->Print(); }
void TCppWebBrowser::SetZoom(double zoom) { impl_->SetZoom(zoom); }
double TCppWebBrowser::Zoom() const { return impl_->zoom; }
void SetWebEngineLog(std::function<void(const UnicodeString&)> log) { EngineLog() = std::move(log); }

void TCppWebBrowser::SetScriptFolder(const UnicodeString& folder) { impl_->scriptFolder = folder; }
void TCppWebBrowser::SetLargestPage(int64_t bytes) { impl_->largestPage = bytes; }
void TCppWebBrowser::SetReadFolders(const std::vector<UnicodeString>& folders) { impl_->readFolders = folders; }

bool TCppWebBrowser::WaitUntilLoaded() {
  return WaitFor([this] { return !impl_->awaitingLoad; }, kEngineWait);
}

bool TCppWebBrowser::WantsKey(uint16_t key, TShiftState) const {
  // The page moves through its links with Tab itself and gives the focus on past its last one.
  return key == VK_TAB || key == VK_RETURN || (key == VK_ESCAPE && impl_->findBar->isVisible());
}

bool TCppWebBrowser::SaveToStream(TStream& stream) const {
  if (!impl_->savable) return false;
  stream.WriteBuffer(impl_->bytes.data(), static_cast<int64_t>(impl_->bytes.size()));
  return true;
}
