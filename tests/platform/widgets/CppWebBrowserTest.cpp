#include "platform/widgets/CppWebBrowser.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

// The engine starts a page process for the first view of a test process, which takes a moment:
// these tests are few and each covers one whole behaviour.
namespace {

std::vector<std::vector<std::string>> g_launched;
bool RecordLaunch(const std::vector<std::string>& argv) {
  g_launched.push_back(argv);
  return true;
}

class CppWebBrowserTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form_.reset(CreateForm<TForm>(nullptr));
    form_->SetClientWidth(600);
    form_->SetClientHeight(400);
    browser_ = new TCppWebBrowser(form_.get());
    browser_->SetParent(form_.get());
    browser_->SetAlign(alClient);
    form_->Show();
    Simulate::ProcessEvents();
    folder_ = testsupport::ScratchFolder("pages");
    Write("a.html",
          "<html><body><h1>Alfa</h1><p><a id=\"b\" href=\"b.html\">naar b</a></p>"
          "<p><a id=\"plugin\" href=\"[PLUGIN]https://host/p%20q.qplg\">plugin</a></p>"
          "<p><a id=\"web\" href=\"https://example.org/x%20y\">web</a></p></body></html>");
    Write("b.html", "<p>Beta</p>");
    Write("c.html", "<p>Gamma</p>");
    Shell::TestHooks::SetLauncher(RecordLaunch);
    g_launched.clear();
  }
  void TearDown() override {
    Shell::TestHooks::SetLauncher(nullptr);
    form_.reset();
    WidgetTest::TearDown();
  }

  void Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteBytes(path, bytes);
  }
  UnicodeString Page(const std::string& name) const { return UnicodeString::FromUtf8(folder_ + "/" + name); }

  QWebEngineView* View() const { return browser().Handle()->findChild<QWebEngineView*>(); }

  // The value of a script run beside the page's own (it runs also where the page may not).
  QVariant Js(const QString& script) {
    EXPECT_TRUE(browser().WaitUntilLoaded());
    auto value = std::make_shared<std::optional<QVariant>>();
    View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [value](const QVariant& v) { *value = v; });
    for (int i = 0; i < 1000 && !*value; ++i) Pause(10);
    EXPECT_TRUE(*value) << script.toStdString();
    return value->value_or(QVariant());
  }
  static void Pause(int milliseconds) {
    QEventLoop pause;
    QTimer::singleShot(milliseconds, &pause, &QEventLoop::quit);
    pause.exec();
  }
  QString Text() { return Js(QStringLiteral("document.body ? document.body.innerText : ''")).toString(); }
  // After a link the view refused and loads itself, the engine's stop of the refused load can end
  // the wait before the page is there: the text is asked until it comes, for a bounded time.
  bool TextComes(const char16_t* text) {
    for (int i = 0; i < 100; ++i) {
      if (Text().contains(QString::fromUtf16(text))) return true;
      Pause(50);
    }
    return false;
  }

  // Presses and releases the mouse on the element with this id, as a person would.
  void Press(const char* id) {
    const QVariantList box = Js(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                               "return [r.left + 2, r.top + r.height / 2];})()")
                                    .arg(QLatin1String(id)))
                                 .toList();
    ASSERT_EQ(box.size(), 2) << id;
    const QPoint at(box[0].toInt(), box[1].toInt());
    QWidget* target = View()->focusProxy();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    }
  }
  // Waits until the view has asked the navigation handler (the engine asks the view a moment
  // after the press).
  static void AwaitAsked(const std::vector<UnicodeString>& asked, size_t before, const char* what) {
    for (int i = 0; i < 150 && asked.size() == before; ++i) Pause(20);
    EXPECT_GT(asked.size(), before) << what;
  }
  // Clicks the element with this id and waits until the view has asked the navigation handler.
  void Click(const char* id, const std::vector<UnicodeString>& asked) {
    const size_t before = asked.size();
    Press(id);
    AwaitAsked(asked, before, id);
  }
  // Gives the element with this id the focus and presses a key, as a person with the keyboard.
  void KeyOn(const char* id, uint16_t key) {
    browser().SetFocus();
    Js(QStringLiteral("document.getElementById('%1').focus()").arg(QLatin1String(id)));
    Simulate::Key(browser_, key);
  }

  TOwnedPtr<TForm> form_;
  TCppWebBrowser* browser_ = nullptr;
  TCppWebBrowser& browser() const { return *browser_; }
  std::string folder_;
};

// A page is laid out as a browser does: flex rows, gaps, widths, borders and rounded corners from
// a linked style sheet. Scripts run only below the script folder, and nothing comes from the net.
TEST_F(CppWebBrowserTest, LaysOutAPageWithItsStyleSheetAndRunsScriptsOnlyInTheScriptFolder) {
  int fetched = 0;
  testsupport::LoopbackHttpServer server([&](const std::string&) {
    ++fetched;
    return testsupport::LoopbackHttpServer::Response(200, "x");
  });
  Write("css/stijl.css",
        ".rij { display: flex; gap: 10px; } .kaart { width: 100px; border: 1px solid #557; border-radius: 4px; }");
  const std::string page =
      "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"css/stijl.css\">"
      "<link rel=\"stylesheet\" href=\"" + server.Url("/ver.css") + "\"></head><body>"
      "<div class=\"rij\"><div id=\"a\" class=\"kaart\">A</div><div id=\"b\" class=\"kaart\">B</div></div>"
      "<img src=\"" + server.Url("/beeld.png") + "\">"
      "<script>document.title = 'gedraaid';</script></body></html>";
  Write("kaarten.html", page);
  browser().Navigate(Page("kaarten.html"));
  const QVariantList boxes =
      Js(QStringLiteral("['a','b'].map(function(n){var r=document.getElementById(n).getBoundingClientRect();"
                        "return [r.left, r.top, r.width];})"))
          .toList();
  ASSERT_EQ(boxes.size(), 2);
  const QVariantList a = boxes[0].toList();
  const QVariantList b = boxes[1].toList();
  EXPECT_DOUBLE_EQ(a[2].toDouble(), 102.0);  // the width and the border
  EXPECT_DOUBLE_EQ(b[1].toDouble(), a[1].toDouble());  // side by side, not stacked
  EXPECT_DOUBLE_EQ(b[0].toDouble(), a[0].toDouble() + 102.0 + 10.0);
  EXPECT_EQ(Js(QStringLiteral("getComputedStyle(document.getElementById('a')).borderTopLeftRadius")).toString(), "4px");
  EXPECT_NE(Js(QStringLiteral("document.title")).toString(), "gedraaid");

  browser().SetScriptFolder(UnicodeString::FromUtf8(folder_));
  browser().Navigate(Page("kaarten.html"));
  EXPECT_EQ(Js(QStringLiteral("document.title")).toString(), "gedraaid");
  EXPECT_EQ(fetched, 0);
}

// Navigation: the history with its command states, the handler that may cancel, links clicked in
// the page, and web addresses that go to the user's browser while the page stays.
TEST_F(CppWebBrowserTest, HistoryLinksAndTheNavigationHandler) {
  std::vector<std::pair<int, bool>> states;
  browser().OnCommandStateChange = [&](TObject*, int command, bool enable) { states.emplace_back(command, enable); };
  EXPECT_EQ(browser().LocationURL(), "about:blank");
  browser().Navigate(Page("a.html"));
  browser().Navigate(Page("b.html"));
  browser().Navigate(Page("c.html"));
  EXPECT_EQ(browser().LocationURL(), Page("c.html"));
  EXPECT_TRUE(Text().contains(u"Gamma"));
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
  EXPECT_TRUE(Text().contains(u"Beta"));
  browser().GoBack();
  browser().GoBack();  // nothing before the first page
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{
                        {CSC_NAVIGATEBACK, true}, {CSC_NAVIGATEFORWARD, true}, {CSC_NAVIGATEBACK, false}}));

  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject* sender, const UnicodeString& url, bool& cancel) {
    EXPECT_EQ(sender, &browser());
    asked.push_back(url);
    cancel = url.UpperCase().Pos(u"[PLUGIN]") > 0;
  };
  Click("plugin", asked);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], Page("[PLUGIN]https://host/p q.qplg"));
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  Click("web", asked);
  EXPECT_EQ(asked.back(), "https://example.org/x y");
  EXPECT_EQ(g_launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/x%20y"}}));
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  Click("b", asked);
  EXPECT_EQ(asked.back(), Page("b.html"));
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
  EXPECT_TRUE(TextComes(u"Beta"));
  // A new page drops the pages ahead; going back asks first, too.
  EXPECT_FALSE(browser().CanGoForward());
  browser().OnBeforeNavigate2 = [](TObject*, const UnicodeString&, bool& cancel) { cancel = true; };
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
}

// Text and pictures show as they are, a file that cannot be shown says so, and saving gives the
// page's bytes as read.
TEST_F(CppWebBrowserTest, ShowsTextAndPicturesAndSavesThePageAsRead) {
  Write("notes.txt", "regel <b>1</b>");
  browser().Navigate(Page("notes.txt"));
  EXPECT_EQ(Text().trimmed(), "regel <b>1</b>");
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/pic.png")));
  browser().Navigate(Page("pic.png"));
  EXPECT_EQ(Js(QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0")).toInt(), 7);
  for (const char* name : {"missing.html", "data.bin"}) {
    Write("data.bin", std::string("\x01\x00\x02", 3));
    browser().Navigate(Page(name));
    EXPECT_EQ(browser().LocationURL(), Page(name));
    EXPECT_TRUE(Text().contains(u"kan niet worden weergegeven")) << name;
    TMemoryStream stream;
    EXPECT_FALSE(browser().SaveToStream(stream));
  }
  const std::string bytes = "<html><head><meta charset=\"windows-1252\"></head><body>caf\xE9</body></html>";
  Write("w.html", bytes);
  browser().Navigate(Page("w.html"));
  EXPECT_TRUE(Text().contains(u"café"));
  TMemoryStream stream;
  ASSERT_TRUE(browser().SaveToStream(stream));
  EXPECT_EQ(std::string(stream.Memory(), static_cast<size_t>(stream.Size())), bytes);
}

// Find (from code and from the bar), zoom, print through the print dialog into a PDF file.
TEST_F(CppWebBrowserTest, FindZoomAndPrint) {
  Write("fruit.html", "<p>appel peer</p><p>Appel kiwi appel</p>");
  browser().Navigate(Page("fruit.html"));
  EXPECT_TRUE(browser().Find(u"appel"));
  EXPECT_TRUE(browser().Find(u"kiwi"));
  EXPECT_FALSE(browser().Find(u"banaan"));
  QLineEdit* edit = browser().Handle()->findChild<QLineEdit*>();
  EXPECT_FALSE(edit->isVisible());
  browser().ShowFind();
  ASSERT_TRUE(edit->isVisible());
  Simulate::Type(browser_, u"peer");
  EXPECT_TRUE(edit->styleSheet().isEmpty());
  Simulate::Type(browser_, u"x");
  EXPECT_FALSE(edit->styleSheet().isEmpty());  // not in the page
  Simulate::Key(browser_, VK_ESCAPE);
  EXPECT_FALSE(edit->isVisible());

  browser().SetZoom(1.5);
  browser().Navigate(Page("fruit.html"));
  ASSERT_TRUE(browser().WaitUntilLoaded());
  EXPECT_DOUBLE_EQ(View()->zoomFactor(), 1.5);
  EXPECT_DOUBLE_EQ(browser().Zoom(), 1.5);

  const std::string pdf = folder_ + "/uit.pdf";
  Script().PushPrint({false});
  EXPECT_FALSE(browser().Print());
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(pdf)));
  Script().PushPrint({true, UnicodeString::FromUtf8(pdf)});
  EXPECT_TRUE(browser().Print());
  const std::string printed = testsupport::ReadBytes(pdf);
  EXPECT_EQ(printed.substr(0, 5), "%PDF-");
  EXPECT_NE(printed.find("/ToUnicode"), std::string::npos);  // text, not page images
  // The next print to a file proposes this document's name beside the last PDF.
  Script().PushPrint({true});
  EXPECT_TRUE(browser().Print());
  EXPECT_EQ(Script().LastPrintRequest().ProposedPdfFile, UnicodeString::FromUtf8(folder_ + "/fruit.pdf"));
  EXPECT_TRUE(FileSystem::FileExists(UnicodeString::FromUtf8(folder_ + "/fruit.pdf")));
  Script().PushPrint({true, UnicodeString::FromUtf8(folder_ + "/geen/map/uit.pdf")});
  EXPECT_THROW(browser().Print(), Exception);
}

// A page process that ends is told to the user, never a silent blank view, and the next page
// shows in a new one.
TEST_F(CppWebBrowserTest, APageProcessThatEndsIsToldAndTheNextPageShows) {
  browser().Navigate(Page("b.html"));
  ASSERT_TRUE(TextComes(u"Beta"));
  const qint64 pid = View()->page()->renderProcessPid();
  ASSERT_GT(pid, 0);
  UnicodeString shown;
  Script().PushForm([&shown](TForm& box) {
    shown = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
  for (int i = 0; i < 500 && shown.IsEmpty(); ++i) Pause(20);
  EXPECT_GT(shown.Pos(u"onverwacht gestopt"), 0) << shown.ToUtf8();
  browser().Navigate(Page("c.html"));
  EXPECT_TRUE(TextComes(u"Gamma"));
}

// Tab goes through the page's links, then on to the form's next control.
// A page reads files only below the read folders and its own folder, and what it starts itself (a
// script, a refresh, a form sent by a script) reaches neither the handler nor the desktop; a link
// the person clicks does.
TEST_F(CppWebBrowserTest, PagesReadOnlyAllowedFilesAndStartNoNavigation) {
  QImage picture(7, 5, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  for (const char* name : {"uit/eigen.png", "toegestaan/foto.png", "buiten/geheim.png"}) {
    Write(name, "");
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/" + name)));
  }
  Write("buiten/geheim.txt", "GEHEIM");
  Write("buiten/geheim.html", "<p>GEHEIM</p>");
  const std::string outside = "file://" + folder_ + "/buiten/";
  Write("uit/r.html",
        "<html><body><p><a id=\"b\" href=\"../b.html\">naar b</a></p>"
        "<img id=\"eigen\" src=\"eigen.png\"><img id=\"foto\" src=\"file://" + folder_ + "/toegestaan/foto.png\">"
        "<img id=\"geheim\" src=\"" + outside + "geheim.png\"><iframe id=\"frame\" src=\"" + outside + "geheim.html\"></iframe>"
        "<form id=\"form\" action=\"https://example.org/form\"><input name=\"d\" value=\"x\"></form>"
        "<script>var x = new XMLHttpRequest();"
        "x.onload = function() { document.body.dataset.read = x.responseText; };"
        "x.onerror = function() { document.body.dataset.read = 'geweigerd'; };"
        "try { x.open('GET', '" + outside + "geheim.txt'); x.send(); } catch (e) { document.body.dataset.read = 'geweigerd'; }"
        "setTimeout(function() { location.href = 'https://example.org/?d=' + document.body.dataset.read; }, 0);"
        "setTimeout(function() { document.getElementById('form').submit(); }, 0);"
        "</script></body></html>");
  Write("uit/verversen.html", "<html><head><meta http-equiv=\"refresh\" content=\"0; url=https://example.org/ververs\">"
                              "</head><body><a id=\"b\" href=\"../b.html\">naar b</a></body></html>");
  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject*, const UnicodeString& url, bool&) { asked.push_back(url); };
  browser().SetScriptFolder(UnicodeString::FromUtf8(folder_ + "/uit"));
  browser().SetReadFolders({UnicodeString::FromUtf8(folder_ + "/toegestaan")});
  for (const char* name : {"uit/r.html", "uit/verversen.html"}) {
    SCOPED_TRACE(name);
    browser().Navigate(Page(name));
    ASSERT_TRUE(browser().WaitUntilLoaded());
    asked.clear();
    if (std::string(name) == "uit/r.html") {
      const QString widths = QStringLiteral("['eigen','foto','geheim'].map(function(n){return document.getElementById(n).naturalWidth;})");
      QVariantList seen;
      for (int i = 0; i < 100 && (seen.size() != 3 || seen[0].toInt() == 0 || seen[1].toInt() == 0); ++i) {
        seen = Js(widths).toList();
        Pause(20);
      }
      ASSERT_EQ(seen.size(), 3);
      EXPECT_EQ(seen[0].toInt(), 7);
      EXPECT_EQ(seen[1].toInt(), 7);
      EXPECT_EQ(seen[2].toInt(), 0);
      QString read;
      for (int i = 0; i < 100 && read.isEmpty(); ++i) {
        read = Js(QStringLiteral("document.body.dataset.read || ''")).toString();
        if (read.isEmpty()) Pause(20);
      }
      EXPECT_EQ(read, "geweigerd");
      EXPECT_FALSE(Js(QStringLiteral("(function(){try{var d=document.getElementById('frame').contentDocument;"
                                     "return d && d.body ? d.body.innerText : '';}catch(e){return '';}})()"))
                       .toString()
                       .contains(QStringLiteral("GEHEIM")));
    }
    // The person's click comes after what the page started: once it has been asked for, the rest
    // was dropped.
    Click("b", asked);
    EXPECT_EQ(asked, (std::vector<UnicodeString>{Page("b.html")}));
    EXPECT_TRUE(g_launched.empty());
    browser().GoBack();
  }
}

// A page goes only where the link the person acts on points. What its script starts in answer to a
// click or a key on anything else, or in place of the link clicked, goes nowhere; a link, a link
// to a new window and the form's own button still go where they point, by mouse and by keys.
TEST_F(CppWebBrowserTest, APageGoesOnlyWhereTheLinkThePersonActsOnPoints) {
  const auto page = [](const std::string& away) {
    return "<html><body><p><a id=\"b\" href=\"../b.html\">naar b</a> <a id=\"anders\" href=\"../c.html\">naar c</a></p>"
           "<p><a id=\"web\" href=\"https://example.org/web\">web</a> "
           "<a id=\"nieuw\" href=\"https://example.org/nieuw\" target=\"_blank\">nieuw</a></p>"
           "<form id=\"form\" action=\"https://example.org/form\"><input name=\"d\" value=\"x\">"
           "<button id=\"stuur\">stuur</button></form>"
           "<p id=\"leeg\" tabindex=\"-1\" style=\"height: 100px\"></p><script>"
           "function away() { document.body.dataset.handled = (+document.body.dataset.handled || 0) + 1; " + away + "; }"
           "document.addEventListener('click', function(e) { if (!e.target.closest('a, button')) away(); });"
           "document.addEventListener('keydown', function(e) { if (e.key == 'Enter' && e.target.id == 'leeg') away(); });"
           "document.getElementById('anders').addEventListener('click', function(e) { e.preventDefault(); away(); });"
           "</script></body></html>";
  };
  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject*, const UnicodeString& url, bool&) { asked.push_back(url); };
  browser().SetScriptFolder(UnicodeString::FromUtf8(folder_ + "/uit"));
  for (const std::string away : {"location.href = 'https://example.org/?d=' + document.body.innerText",
                                 "location.href = '../b.html'", "window.open('https://example.org/venster')",
                                 "document.getElementById('form').submit()"}) {
    SCOPED_TRACE(away);
    Write("uit/r.html", page(away));
    browser().Navigate(Page("uit/r.html"));
    ASSERT_TRUE(browser().WaitUntilLoaded());
    asked.clear();
    Press("leeg");
    KeyOn("leeg", VK_RETURN);
    Press("anders");
    QString handled;
    for (int i = 0; i < 100 && handled != "3"; ++i) {
      handled = Js(QStringLiteral("document.body.dataset.handled || ''")).toString();
      if (handled != "3") Pause(20);
    }
    EXPECT_EQ(handled, "3");
    // The person's own click comes after what the script started: once it has been asked for,
    // the rest was dropped.
    Click("b", asked);
    EXPECT_EQ(asked, (std::vector<UnicodeString>{Page("b.html")}));
    EXPECT_TRUE(g_launched.empty());
    EXPECT_TRUE(TextComes(u"Beta"));
  }
  browser().GoBack();
  ASSERT_TRUE(browser().WaitUntilLoaded());
  asked.clear();
  browser().OnBeforeNavigate2 = [&](TObject*, const UnicodeString& url, bool& cancel) {
    asked.push_back(url);
    cancel = true;
  };
  Click("web", asked);
  Click("nieuw", asked);
  Click("stuur", asked);
  size_t before = asked.size();
  KeyOn("b", VK_RETURN);
  AwaitAsked(asked, before, "Enter");
  before = asked.size();
  KeyOn("stuur", VK_SPACE);
  AwaitAsked(asked, before, "Space");
  EXPECT_EQ(asked, (std::vector<UnicodeString>{u"https://example.org/web", u"https://example.org/nieuw",
                                               u"https://example.org/form?d=x", Page("b.html"),
                                               u"https://example.org/form?d=x"}));
}

TEST_F(CppWebBrowserTest, TabGoesThroughTheLinksAndThenOn) {
  auto* next = new TEdit(form_.get());
  next->SetParent(form_.get());
  next->SetAlign(alBottom);
  browser().Navigate(Page("a.html"));
  ASSERT_TRUE(browser().WaitUntilLoaded());
  browser().SetFocus();
  // The page process takes the key a moment later.
  const auto focusedLink = [&](const char* wanted) {
    QString id;
    for (int i = 0; i < 100 && id != QLatin1String(wanted); ++i) {
      id = Js(QStringLiteral("document.activeElement ? document.activeElement.id : ''")).toString();
      if (id != QLatin1String(wanted)) Pause(20);
    }
    return id;
  };
  for (const char* link : {"b", "plugin", "web"}) {
    Simulate::Key(browser_, VK_TAB);
    EXPECT_EQ(focusedLink(link), link);
    EXPECT_FALSE(next->Focused());
  }
  Simulate::Key(browser_, VK_TAB);
  for (int i = 0; i < 100 && !next->Focused(); ++i) Pause(20);
  EXPECT_TRUE(next->Focused());
}

}  // namespace
