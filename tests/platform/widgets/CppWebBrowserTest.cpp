#include "platform/widgets/CppWebBrowser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWheelEvent>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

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
    form_->SetClientWidth(500);
    form_->SetClientHeight(300);
    browser_ = new TCppWebBrowser(form_.get());
    browser_->SetParent(form_.get());
    browser_->SetAlign(alClient);
    form_->Show();
    Simulate::ProcessEvents();
    folder_ = testsupport::ScratchFolder("pages");
    Write("a.html",
          "<html><body><h1>Alfa</h1><img src=\"img/pic.png\"><p><a href=\"b.html\">naar b</a></p>"
          "<p><a href=\"[PLUGIN]https://host/p%20q.qplg\">plugin</a></p>"
          "<p><a href=\"https://example.org/x%20y\">web</a></p></body></html>");
    Write("b.html", "<p>Beta</p>");
    Write("c.html", "<p>Gamma</p>");
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    std::filesystem::create_directories(folder_ + "/img");
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/img/pic.png")));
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

  QTextBrowser* View() const { return browser().Handle()->findChild<QTextBrowser*>(); }
  QString Shown() const { return View()->toPlainText(); }

  // A point on the first character of the link with this address, in the browser's coordinates.
  TPoint LinkPoint(const QString& href) const {
    QTextDocument* document = View()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().anchorHref() != href) continue;
        QTextCursor cursor(document);
        cursor.setPosition(it.fragment().position() + 1);
        const QRect r = View()->cursorRect(cursor);
        const QPoint at = View()->viewport()->mapTo(browser().Handle(), QPoint(r.left() - 3, r.center().y()));
        return {at.x(), at.y()};
      }
    }
    ADD_FAILURE() << "no link " << href.toStdString();
    return {};
  }
  void Click(const QString& href) const { Simulate::ClickAt(browser_, LinkPoint(href)); }

  TOwnedPtr<TForm> form_;
  TCppWebBrowser* browser_ = nullptr;
  TCppWebBrowser& browser() const { return *browser_; }
  std::string folder_;
};

TEST_F(CppWebBrowserTest, ShowsAFileWithItsImagesFromThePagesFolder) {
  EXPECT_EQ(browser().LocationURL(), "about:blank");
  browser().Navigate(Page("a.html"));
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  EXPECT_TRUE(Shown().contains(u"Alfa"));
  const auto picture = [&] {
    return View()->document()->resource(QTextDocument::ImageResource, QUrl("img/pic.png")).value<QImage>().size();
  };
  EXPECT_EQ(picture(), QSize(7, 5));
  // Showing the page again reads its pictures again.
  QImage bigger(9, 9, QImage::Format_RGB32);
  bigger.fill(Qt::red);
  ASSERT_TRUE(bigger.save(QString::fromStdString(folder_ + "/img/pic.png")));
  browser().Navigate(Page("a.html"), navNoReadFromCache);
  EXPECT_EQ(picture(), QSize(9, 9));
}

TEST_F(CppWebBrowserTest, ShowsTextAndImageFilesAndSaysWhatItCannotShow) {
  Write("notes.txt", "regel <b>1</b>");
  browser().Navigate(Page("notes.txt"));
  EXPECT_EQ(Shown(), "regel <b>1</b>");
  browser().Navigate(Page("img/pic.png"));
  EXPECT_FALSE(View()->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(Page("img/pic.png").qt())).isNull());
  for (const char* name : {"missing.html", "data.bin"}) {
    Write("data.bin", std::string("\x01\x00\x02", 3));
    browser().Navigate(Page(name));
    EXPECT_EQ(browser().LocationURL(), Page(name));
    EXPECT_TRUE(Shown().contains(u"kan niet worden weergegeven")) << name;
    TMemoryStream stream;
    EXPECT_FALSE(browser().SaveToStream(stream));
  }
}

TEST_F(CppWebBrowserTest, BeforeNavigateCancelKeepsPageAndHistory) {
  browser().Navigate(Page("a.html"));
  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject* sender, const UnicodeString& url, bool& cancel) {
    EXPECT_EQ(sender, &browser());
    asked.push_back(url);
    cancel = url.Pos(u"b.html") > 0 || url.StartsWith(u"https:");
  };
  browser().Navigate(Page("b.html") + u"?info=orvelin");
  browser().Navigate(u"https://example.org/");
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  EXPECT_TRUE(Shown().contains(u"Alfa"));
  EXPECT_FALSE(browser().CanGoBack());
  EXPECT_TRUE(g_launched.empty());
  browser().Navigate(Page("c.html"));
  EXPECT_EQ(browser().LocationURL(), Page("c.html"));
  EXPECT_EQ(asked, (std::vector<UnicodeString>{Page("b.html?info=orvelin"), u"https://example.org/", Page("c.html")}));
}

TEST_F(CppWebBrowserTest, BackAndForwardWithCommandStates) {
  std::vector<std::pair<int, bool>> states;
  browser().OnCommandStateChange = [&](TObject*, int command, bool enable) { states.emplace_back(command, enable); };
  browser().Navigate(Page("a.html"));
  browser().Navigate(Page("b.html"));
  browser().Navigate(Page("c.html"));
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{CSC_NAVIGATEBACK, true}}));

  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
  EXPECT_TRUE(Shown().contains(u"Beta"));
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  browser().GoBack();  // nothing before the first page
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  browser().GoForward();
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{CSC_NAVIGATEBACK, true},
                                                        {CSC_NAVIGATEFORWARD, true},
                                                        {CSC_NAVIGATEBACK, false},
                                                        {CSC_NAVIGATEBACK, true}}));

  // A new page drops the pages ahead; one without history takes the current entry's place.
  browser().Navigate(Page("c.html"), navNoHistory);
  EXPECT_EQ(browser().LocationURL(), Page("c.html"));
  EXPECT_TRUE(browser().CanGoForward());
  browser().Navigate(u"about:blank");
  EXPECT_FALSE(browser().CanGoForward());
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("c.html"));
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));

  // Going back asks first, too.
  browser().GoForward();
  browser().OnBeforeNavigate2 = [](TObject*, const UnicodeString&, bool& cancel) { cancel = true; };
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("c.html"));
  EXPECT_TRUE(Shown().contains(u"Gamma"));
}

TEST_F(CppWebBrowserTest, ViewKeysFollowTheHistory) {
  browser().Navigate(Page("a.html"));
  browser().Navigate(Page("b.html"));
  browser().SetFocus();
  Simulate::Key(browser_, VK_LEFT, ssAlt);
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));
  Simulate::Key(browser_, VK_RIGHT, ssAlt);
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
}

TEST_F(CppWebBrowserTest, LinkClickRaisesBeforeNavigate) {
  browser().Navigate(Page("a.html"));
  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject*, const UnicodeString& url, bool& cancel) {
    asked.push_back(url);
    cancel = url.UpperCase().Pos(u"[PLUGIN]") > 0;
  };
  Click("[PLUGIN]https://host/p%20q.qplg");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], Page("[PLUGIN]https://host/p q.qplg"));
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));

  // Outside addresses go to the user's browser, encoded; the page stays.
  Click("https://example.org/x%20y");
  EXPECT_EQ(asked.back(), "https://example.org/x y");
  EXPECT_EQ(g_launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/x%20y"}}));
  EXPECT_EQ(browser().LocationURL(), Page("a.html"));

  Click("b.html");
  EXPECT_EQ(asked.back(), Page("b.html"));
  EXPECT_EQ(browser().LocationURL(), Page("b.html"));
  EXPECT_TRUE(browser().CanGoBack());
}

TEST_F(CppWebBrowserTest, LinkChosenWithTheKeyboard) {
  browser().Navigate(Page("a.html"));
  std::vector<UnicodeString> asked;
  browser().OnBeforeNavigate2 = [&](TObject*, const UnicodeString& url, bool& cancel) {
    asked.push_back(url);
    cancel = true;
  };
  auto* next = new TEdit(form_.get());
  next->SetParent(form_.get());
  next->SetAlign(alBottom);
  browser().SetFocus();
  Simulate::Key(browser_, VK_TAB);
  Simulate::Key(browser_, VK_TAB);
  Simulate::Key(browser_, VK_RETURN);
  EXPECT_EQ(asked, std::vector<UnicodeString>{Page("[PLUGIN]https://host/p q.qplg")});
  // Past the last link Tab goes on to the next control.
  Simulate::Key(browser_, VK_TAB);
  EXPECT_TRUE(browser().Focused());
  Simulate::Key(browser_, VK_TAB);
  EXPECT_TRUE(next->Focused());
}

TEST_F(CppWebBrowserTest, JumpInsideThePage) {
  std::string long_page = "<p><a href=\"#eind\">naar het eind</a></p>";
  for (int i = 0; i < 200; ++i) long_page += "<p>regel</p>";
  Write("lang.html", long_page + "<p><a name=\"eind\">Eind</a></p>");
  browser().Navigate(Page("lang.html"));
  EXPECT_EQ(View()->verticalScrollBar()->value(), 0);
  Click("#eind");
  EXPECT_GT(View()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(browser().LocationURL(), Page("lang.html#eind"));
  browser().GoBack();
  EXPECT_EQ(browser().LocationURL(), Page("lang.html"));
}

TEST_F(CppWebBrowserTest, PrintsToAPdfFile) {
  browser().Navigate(Page("a.html"));
  const std::string pdf = folder_ + "/uit.pdf";
  Script().PushPrint({false});
  EXPECT_FALSE(browser().Print());
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(pdf)));

  Script().PushPrint({true, UnicodeString::FromUtf8(pdf)});
  EXPECT_TRUE(browser().Print());
  const std::string bytes = testsupport::ReadBytes(pdf);
  EXPECT_GT(bytes.size(), 500u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");

  // The page's pictures print too: a picture of noise makes the file much larger.
  QImage noise(300, 300, QImage::Format_RGB32);
  unsigned seed = 1;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
  }
  ASSERT_TRUE(noise.save(QString::fromStdString(folder_ + "/img/noise.png")));
  Write("beeld.html", "<p>Beeld</p><img src=\"img/noise.png\">");
  browser().Navigate(Page("beeld.html"));
  Script().PushPrint({true, UnicodeString::FromUtf8(folder_ + "/beeld.pdf")});
  EXPECT_TRUE(browser().Print());
  EXPECT_GT(testsupport::ReadBytes(folder_ + "/beeld.pdf").size(), bytes.size() + 30000);

  // Ctrl+P in the page does the same.
  Script().PushPrint({true, UnicodeString::FromUtf8(folder_ + "/toets.pdf")});
  browser().SetFocus();
  Simulate::Key(browser_, 'P', ssCtrl);
  EXPECT_EQ(Script().Pending(), 0);
  EXPECT_TRUE(FileSystem::FileExists(UnicodeString::FromUtf8(folder_ + "/toets.pdf")));

  Script().PushPrint({true, UnicodeString::FromUtf8(folder_ + "/geen/map/uit.pdf")});
  EXPECT_THROW(browser().Print(), Exception);
  // The program's printer prints again after a failure.
  Script().PushPrint({true, UnicodeString::FromUtf8(folder_ + "/weer.pdf")});
  EXPECT_TRUE(browser().Print());
  EXPECT_EQ(testsupport::ReadBytes(folder_ + "/weer.pdf").substr(0, 5), "%PDF-");
}

TEST_F(CppWebBrowserTest, FindSelectsTheNextHitAndWraps) {
  Write("fruit.html", "<p>appel peer</p><p>Appel kiwi appel</p>");
  browser().Navigate(Page("fruit.html"));
  const auto hit = [&] { return View()->textCursor().selectionStart(); };
  const int first = static_cast<int>(Shown().indexOf(u"appel"));
  const int second = static_cast<int>(Shown().indexOf(u"Appel"));
  const int third = static_cast<int>(Shown().lastIndexOf(u"appel"));
  ASSERT_TRUE(browser().Find(u"appel"));
  EXPECT_EQ(hit(), first);
  ASSERT_TRUE(browser().Find(u"appel"));
  EXPECT_EQ(hit(), second);
  ASSERT_TRUE(browser().Find(u"appel"));
  EXPECT_EQ(hit(), third);
  ASSERT_TRUE(browser().Find(u"appel"));
  EXPECT_EQ(hit(), first);
  ASSERT_TRUE(browser().Find(u"appel", true));
  EXPECT_EQ(hit(), third);
  // A growing text keeps its place.
  ASSERT_TRUE(browser().Find(u"kiwi"));
  const int kiwi = hit();
  ASSERT_TRUE(browser().Find(u"kiwi a"));
  EXPECT_EQ(hit(), kiwi);
  EXPECT_FALSE(browser().Find(u"banaan"));
  EXPECT_EQ(hit(), kiwi);
}

TEST_F(CppWebBrowserTest, FindBarSearchesAsTheUserTypes) {
  Write("fruit.html", "<p>appel peer</p><p>peer</p>");
  browser().Navigate(Page("fruit.html"));
  QLineEdit* edit = browser().Handle()->findChild<QLineEdit*>();
  EXPECT_FALSE(edit->isVisible());
  browser().SetFocus();
  Simulate::Key(browser_, 'F', ssCtrl);
  ASSERT_TRUE(edit->isVisible());
  ASSERT_TRUE(edit->hasFocus());
  const auto type = [&](const char16_t* text) { Simulate::Type(browser_, text); };
  const auto hit = [&] { return View()->textCursor().selectionStart(); };
  type(u"pe");
  EXPECT_EQ(View()->textCursor().selectedText(), "pe");
  type(u"er");
  EXPECT_EQ(View()->textCursor().selectedText(), "peer");
  const int first = hit();
  Simulate::Key(browser_, VK_RETURN);
  EXPECT_GT(hit(), first);
  Simulate::Key(browser_, VK_RETURN, ssShift);
  EXPECT_EQ(hit(), first);
  // F3 in the page goes on with the text of the bar.
  Simulate::Key(browser_, VK_F3);
  EXPECT_GT(hit(), first);
  EXPECT_TRUE(edit->styleSheet().isEmpty());
  type(u"x");
  EXPECT_FALSE(edit->styleSheet().isEmpty());
  Simulate::Key(browser_, VK_ESCAPE);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_TRUE(View()->hasFocus());
}

TEST_F(CppWebBrowserTest, SavesThePageAsRead) {
  const std::string bytes = "<html><head><meta charset=\"windows-1252\"></head><body>caf\xE9</body></html>";
  Write("w.html", bytes);
  browser().Navigate(Page("w.html"));
  EXPECT_TRUE(Shown().contains(u"café"));
  TMemoryStream stream;
  ASSERT_TRUE(browser().SaveToStream(stream));
  EXPECT_EQ(std::string(stream.Memory(), static_cast<size_t>(stream.Size())), bytes);
  browser().Navigate(u"about:blank");
  EXPECT_FALSE(browser().SaveToStream(stream));
}

TEST_F(CppWebBrowserTest, CtrlWheelZoomsAlsoTextWithItsOwnSize) {
  Write("sized.html", "<p style=\"font-size: 10pt\">klein</p><p>gewoon</p>");
  browser().Navigate(Page("sized.html"));
  // The size a block's first character is drawn at, in pixels.
  const auto size = [&](int block) {
    QTextCursor cursor(View()->document()->findBlockByNumber(block));
    cursor.movePosition(QTextCursor::NextCharacter);
    return QFontInfo(cursor.charFormat().font().resolve(View()->document()->defaultFont())).pixelSize();
  };
  const int sized = size(0);
  const int plain = size(1);
  const QPointF at(20, 20);
  QWheelEvent wheel(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View()->viewport(), &wheel);
  EXPECT_NEAR(size(0), sized * 1.21, 1.0);
  EXPECT_NEAR(size(1), plain * 1.21, 1.0);
  // The zoom stays for the next page.
  browser().Navigate(Page("sized.html"));
  EXPECT_NEAR(size(0), sized * 1.21, 1.0);
  EXPECT_NEAR(size(1), plain * 1.21, 1.0);
  // So does a new font of the control.
  browser().Font().SetHeight(-20);
  EXPECT_NEAR(size(1), 20 * 1.21, 1.0);
}

}  // namespace
