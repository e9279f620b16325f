#include "platform/widgets/CppWebBrowser.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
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

DocumentKind KindOfDocument(const UnicodeString& path, std::string_view bytes) {
  const QString ext = ExtractFileExt(path).LowerCase().qt().mid(1);
  static const QStringList html = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("shtm"),
                                   QStringLiteral("shtml"), QStringLiteral("xhtml")};
  if (html.contains(ext)) return DocumentKind::Html;
  if (!ext.isEmpty() && QImageReader::supportedImageFormats().contains(ext.toLatin1())) return DocumentKind::Image;
  if (LooksLikeHtml(bytes)) return DocumentKind::Html;
  // Text has no zero bytes, unless it is UTF-16.
  const bool utf16 = CodePage::DetectBom(bytes) == CodePage::Bom::Utf16LE || CodePage::DetectBom(bytes) == CodePage::Bom::Utf16BE;
  if (!utf16 && bytes.substr(0, 8192).find('\0') != std::string_view::npos) return DocumentKind::Unshowable;
  return DocumentKind::Text;
}

QFont Scaled(QFont font, double ratio) {
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * ratio);
  else if (font.pixelSize() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * ratio))));
  return font;
}

// Text with its own size (a style's "font-size") grows and shrinks with the rest of the page.
void ScaleSizedText(QTextDocument* document, double ratio) {
  struct Run {
    int position;
    int length;
    QTextCharFormat format;
  };
  std::vector<Run> runs;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.hasProperty(QTextFormat::FontPointSize)) {
        QTextCharFormat sized;
        sized.setFontPointSize(format.fontPointSize() * ratio);
        runs.push_back({fragment.position(), fragment.length(), sized});
      } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
        QTextCharFormat sized;
        sized.setProperty(QTextFormat::FontPixelSize,
                          std::max(1, static_cast<int>(std::lround(format.intProperty(QTextFormat::FontPixelSize) * ratio))));
        runs.push_back({fragment.position(), fragment.length(), sized});
      }
    }
  }
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  for (const Run& run : runs) {
    cursor.setPosition(run.position);
    cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(run.format);
  }
  cursor.endEditBlock();
}

class BrowserView : public QTextBrowser {
 public:
  explicit BrowserView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setUndoRedoEnabled(false);
  }

  // Where relative images and style sheets are taken from.
  QUrl DocumentUrl;
  std::function<void()> OnBack;
  std::function<void()> OnForward;
  // Keys of the view's own (find, print); true when taken.
  std::function<bool(QKeyEvent*)> OnKey;

  // Only local files; nothing is fetched from the network.
  QVariant loadResource(int, const QUrl& name) override {
    const QUrl url = name.isRelative() ? DocumentUrl.resolved(name) : name;
    if (!url.isLocalFile()) return {};
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  // The view's own keys for back and forward (Alt+Left, Alt+Right) follow the view's history.
  void backward() override { CallGuarded(OnBack); }
  void forward() override { CallGuarded(OnForward); }

  // The address of the link being activated, as written: Qt's own parse of it drops addresses
  // such as "[PLUGIN]http://...". Taken before Qt handles the click or key, which may move the
  // selection.
  const QString& ActivatedHref() const { return activatedHref_; }

  // The zoom on screen, 1 for the page's own size.
  double Zoom() const { return zoom_; }
  // A page just loaded takes the zoom of the view.
  void ApplyZoom() {
    ApplyZoomedFont();
    if (zoom_ != 1.0) ScaleSizedText(document(), zoom_);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    activatedHref_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (OnKey && OnKey(event)) return;
    // A link chosen with Tab is the selection.
    QTextCursor cursor(document());
    cursor.setPosition(textCursor().selectionStart());
    cursor.movePosition(QTextCursor::NextCharacter);
    activatedHref_ = cursor.charFormat().anchorHref();
    QTextBrowser::keyPressEvent(event);
  }

  // Ctrl+wheel zooms, by a tenth a notch.
  void wheelEvent(QWheelEvent* event) override {
    if (!(event->modifiers() & Qt::ControlModifier)) {
      QTextBrowser::wheelEvent(event);
      return;
    }
    const double wanted = std::clamp(zoom_ * std::pow(1.1, event->angleDelta().y() / 120), 0.5, 3.0);
    event->accept();
    if (wanted == zoom_) return;
    ScaleSizedText(document(), wanted / zoom_);
    zoom_ = wanted;
    ApplyZoomedFont();
  }

  // A new font for the view (the control's, or its parent's) keeps the zoom.
  void changeEvent(QEvent* event) override {
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyZoomedFont();
  }

 private:
  void ApplyZoomedFont() { document()->setDefaultFont(Scaled(font(), zoom_)); }

  QString activatedHref_;
  double zoom_ = 1.0;
};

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

QWidget* NewContainer() {
  auto* container = new QWidget;
  container->setFocusPolicy(Qt::StrongFocus);
  return container;
}

}  // namespace

struct TCppWebBrowser::Impl {
  explicit Impl(TCppWebBrowser* browser);

  bool Allowed(const NavigationTarget& target);
  void Go(const NavigationTarget& target, int flags);
  void Move(int to);
  bool Display(const NavigationTarget& target);
  void Load(const NavigationTarget& target);
  void ShowUnshowable(const UnicodeString& path);
  void Record(const NavigationTarget& target, int flags);
  void ReportCommandStates();
  bool Find(const UnicodeString& text, bool backwards);
  void FindFromBar(bool backwards);
  void ShowFind();
  bool Print();
  bool BrowserKey(QKeyEvent* event);
  bool HasLinkBeyondSelection(bool forward) const;
  bool FindBarKey(QKeyEvent* event);

  TCppWebBrowser* browser;
  QWidget* container;
  BrowserView* view;
  QWidget* findBar;
  FindEdit* findEdit;

  std::vector<NavigationTarget> history;
  int index = -1;
  NavigationTarget current;  // about:blank
  std::string bytes;         // the page as read
  bool savable = false;
  bool backReported = false;
  bool forwardReported = false;
  UnicodeString lastFind;
};

TCppWebBrowser::Impl::Impl(TCppWebBrowser* owner)
    : browser(owner), container(owner->Handle()), view(new BrowserView(container)), findBar(new QWidget(container)),
      findEdit(new FindEdit(findBar)) {
  current = TargetOfAddress(u"about:blank");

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

  view->OnBack = [this] { Move(index - 1); };
  view->OnForward = [this] { Move(index + 1); };
  QObject::connect(view, &QTextBrowser::anchorClicked, [this] {
    CallGuarded([this] { Go(TargetOfLink(UnicodeString(view->ActivatedHref()), current.Url), 0); });
  });

  QObject::connect(findEdit, &QLineEdit::textEdited, [this] { FindFromBar(false); });
  QObject::connect(next, &QToolButton::clicked, [this] { FindFromBar(false); });
  QObject::connect(previous, &QToolButton::clicked, [this] { FindFromBar(true); });
  view->OnKey = [this](QKeyEvent* event) { return BrowserKey(event); };
  findEdit->OnKey = [this](QKeyEvent* event) { return FindBarKey(event); };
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
      view->DocumentUrl = QUrl(QStringLiteral("about:blank"));
      view->clear();
      bytes.clear();
      savable = false;
      break;
    case NavigationTarget::LocalFile:
      if (SameDocument(target, current) && !target.Fragment.IsEmpty()) {
        view->scrollToAnchor(target.Fragment.qt());
      } else {
        Load(target);
      }
      break;
  }
  current = target;
  return true;
}

void TCppWebBrowser::Impl::Load(const NavigationTarget& target) {
  view->DocumentUrl = QUrl(target.Url.qt());
  std::string read;
  try {
    read = FileSystem::ReadFileBytes(target.Path);
  } catch (const Exception&) {
    ShowUnshowable(target.Path);
    return;
  }
  switch (KindOfDocument(target.Path, read)) {
    case DocumentKind::Html:
      view->setHtml(DecodeHtml(read).qt());
      break;
    case DocumentKind::Text:
      view->setPlainText(CodePage::DecodeText(read).qt());
      break;
    case DocumentKind::Image:
      view->setHtml(QStringLiteral("<img src=\"%1\">").arg(target.Url.qt().toHtmlEscaped()));
      break;
    case DocumentKind::Unshowable:
      ShowUnshowable(target.Path);
      return;
  }
  bytes = std::move(read);
  savable = true;
  view->ApplyZoom();
  if (!target.Fragment.IsEmpty()) view->scrollToAnchor(target.Fragment.qt());
}

void TCppWebBrowser::Impl::ShowUnshowable(const UnicodeString& path) {
  view->setHtml(QStringLiteral("<p>Het bestand %1 kan niet worden weergegeven.</p>").arg(path.qt().toHtmlEscaped()));
  bytes.clear();
  savable = false;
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
  const bool again = text == lastFind;
  lastFind = text;
  QTextDocument* document = view->document();
  const QTextCursor selection = view->textCursor();
  QTextCursor from(document);
  from.setPosition(again && !backwards ? selection.selectionEnd() : selection.selectionStart());
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  QTextCursor hit = document->find(text.qt(), from, flags);
  if (hit.isNull()) {
    QTextCursor wrapped(document);
    if (backwards) wrapped.movePosition(QTextCursor::End);
    hit = document->find(text.qt(), wrapped, flags);
  }
  if (hit.isNull()) return false;
  view->setTextCursor(hit);
  view->ensureCursorVisible();
  return true;
}

void TCppWebBrowser::Impl::FindFromBar(bool backwards) {
  const UnicodeString text(findEdit->text());
  const bool found = text.IsEmpty() || Find(text, backwards);
  // A text the page does not hold shows in a reddish edit, as browsers do.
  findEdit->setStyleSheet(found ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
}

void TCppWebBrowser::Impl::ShowFind() {
  findBar->show();
  findEdit->setFocus(Qt::OtherFocusReason);
  findEdit->selectAll();
}

bool TCppWebBrowser::Impl::HasLinkBeyondSelection(bool forward) const {
  const QTextCursor selection = view->textCursor();
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref().isEmpty()) continue;
      if (forward ? fragment.position() >= selection.selectionEnd()
                  : fragment.position() + fragment.length() <= selection.selectionStart()) {
        return true;
      }
    }
  }
  return false;
}

// The keys the browser answers itself, in the page and in the find bar.
bool TCppWebBrowser::Impl::BrowserKey(QKeyEvent* event) {
  std::function<void()> action;
  if (event->matches(QKeySequence::Find)) action = [this] { ShowFind(); };
  else if (event->matches(QKeySequence::FindNext)) action = [this] { Find(lastFind, false); };
  else if (event->matches(QKeySequence::FindPrevious)) action = [this] { Find(lastFind, true); };
  else if (event->matches(QKeySequence::Print)) action = [this] { Print(); };
  if (!action) return false;
  CallGuarded(action);
  return true;
}

bool TCppWebBrowser::Impl::FindBarKey(QKeyEvent* event) {
  if (BrowserKey(event)) return true;
  switch (event->key()) {
    case Qt::Key_Escape:
      findBar->hide();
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
  if (!AskForPrinter(current.Text)) return false;
  QPrinter& printer = ThePrinter();
  // The page prints at its own size, whatever the zoom on screen. The copy belongs to the view, so
  // that its pictures come from the page's folder too.
  std::unique_ptr<QTextDocument> copy(view->document()->clone(view));
  copy->setDefaultFont(view->font());
  if (view->Zoom() != 1.0) ScaleSizedText(copy.get(), 1.0 / view->Zoom());
  copy->print(&printer);
  if (printer.printerState() == QPrinter::Error) throw Exception(u"Het afdrukken is mislukt.");
  return true;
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

bool TCppWebBrowser::WantsKey(uint16_t key, TShiftState shift) const {
  if (key == VK_TAB) {
    // Tab goes through the page's links, then on to the next control.
    const TShiftState keys = shift.Keys();
    return impl_->container->focusWidget() == impl_->view && (keys.Empty() || keys == TShiftState(ssShift)) &&
           impl_->HasLinkBeyondSelection(!keys.Contains(ssShift));
  }
  return key == VK_RETURN || (key == VK_ESCAPE && impl_->findBar->isVisible());
}

bool TCppWebBrowser::SaveToStream(TStream& stream) const {
  if (!impl_->savable) return false;
  stream.WriteBuffer(impl_->bytes.data(), static_cast<int64_t>(impl_->bytes.size()));
  return true;
}
