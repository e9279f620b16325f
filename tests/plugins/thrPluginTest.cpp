/*
 * Runs the plug-in check against real description files and loopback web servers, and looks at the
 * list of plug-ins it leaves behind. The fixture writes descriptions below the plug-in folder,
 * starts one run, waits for it and hands the list back, so a test states its files, calls Check
 * and compares. Tests that need the network first set up trust in the test certificate authority
 * and a server, because the descriptions or the download setting carry the server's address. The
 * last test drives the holder itself: starting it, having a second start refused and stopping it
 * by force.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "plugins/thrPlugin.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/plugins/PackageFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

class PluginCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    plugins = nsOrvelinFolder::GetPluginFolder().ToUtf8();
  }

  // Folder and relative path are joined as they are, so the plug-in folder has to end in a
  // separator. The folders up to the last slash are made first: "A/B/y.qplg" creates A and A/B
  // before the file is written.
  void Describe(const std::string& relative, const std::string& text) {
    const std::string path = plugins + relative;
    FileSystem::ForceFolders(UnicodeString::FromUtf8(path.substr(0, path.rfind('/'))));
    testsupport::WriteBytes(path, text);
  }

  // Runs one check from start to end and returns the resulting list. The list, the counter and the
  // holder are locals that the run reaches through a pointer and references, so Wait must come
  // before the return.
  PluginList Check(int mode) {
    // A stale entry that no description accounts for. The tests compare whole lists of names, so a
    // run that added to the list instead of replacing it would show up as "oud".
    PluginList list{Plugin(u"oud", u"")};
    ThreadPlugin holder;
    int done = 0;
    holder.Start(&list, mode, [&](TThread*) {
      ++done;
      holder.Stop(true);
    }, nullptr, nullptr, nullptr);
    holder.Wait();
    EXPECT_EQ(done, 0);  // Wait takes the place of the completion call
    return list;
  }

  std::string plugins;
};

std::vector<std::string> Names(const PluginList& list) {
  std::vector<std::string> names;
  for (const Plugin& p : list) names.push_back(p.GetPluginName().ToUtf8());
  return names;
}

// Of seven descriptions two are listed. A/x.qplg ends the search of A, so A/B/y.qplg stays out;
// C/HELP.QPLG is passed over without ending the search, so C/D/z.qplg is still found; Lib User,
// CBG-rapporten and the staging folder add nothing.
TEST_F(PluginCheck, SearchFindsOnePackagePerFolder) {
  Describe("A/x.qplg", "pluginname=X\r\n");
  Describe("A/B/y.qplg", "pluginname=Y\r\n");
  Describe("C/HELP.QPLG", "pluginname=Help\r\n");
  Describe("C/D/z.qplg", "nothing\r\n");
  Describe("Lib User/u.qplg", "pluginname=U\r\n");
  Describe("CBG-rapporten/c.qplg", "pluginname=C\r\n");
  Describe(".orvelin-staging-abc/new/s.qplg", "pluginname=S\r\n");
  PluginList list = Check(CheckPlugins);
  std::vector<std::string> names = Names(list);
  // The order in which folders are found is not part of the test. Sorting is by byte, which puts
  // the capital X before z.
  std::sort(names.begin(), names.end());
  // A package without known keys is listed by its file name; B below A is not searched.
  EXPECT_EQ(names, (std::vector<std::string>{"X", "z"}));
  for (const Plugin& p : list) EXPECT_EQ(p.GetType(), Plugin::PlugIn);
}

TEST_F(PluginCheck, TheProgramComesFirst) {
  const testsupport::TrustTestAuthority trust;
  testsupport::LoopbackHttpServer server(
      [](const std::string&) -> std::optional<std::string> {
        return testsupport::LoopbackHttpServer::Response(200, "currentversion=99.1\r\n");
      },
      testsupport::TestAuthority::TrustedServer());
  nsOrvelin::DownloadServer = UnicodeString::FromUtf8(server.Url(""));
  Describe("K/k.qplg", "pluginname=K\r\n");
  const PluginList list = Check(CheckAll);
  // Put back before the first ASSERT, which leaves the test when it fails and would otherwise pass
  // the loopback address on to later tests.
  nsOrvelin::DownloadServer = u"https://download.orvelin.nl";
  ASSERT_EQ(Names(list), (std::vector<std::string>{"Orvelin", "K"}));
  EXPECT_EQ(list[0].GetType(), Plugin::Program);
  EXPECT_TRUE(list[0].GetVersion() == OrvVersion::Running());
  // Its newest version comes from the maker's download server.
  EXPECT_EQ(list[0].GetCurrentVersion().GetShortText(), u"99.1");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET /orvelin.qplg "));
  nsOrvelin::DownloadServer = UnicodeString::FromUtf8(server.Url(""));
  EXPECT_EQ(Names(Check(CheckProgramParts)), (std::vector<std::string>{"Orvelin"}));
  nsOrvelin::DownloadServer = u"https://download.orvelin.nl";
}

TEST_F(PluginCheck, VersionFilesAreReadWhenAsked) {
  const testsupport::TrustTestAuthority trust;
  const auto handler = [](const std::string& request) -> std::optional<std::string> {
    // The space after the name ends the request's target, so a longer path that begins the same
    // does not match.
    if (request.starts_with("GET /k.txt ")) return testsupport::LoopbackHttpServer::Response(200, "currentversion=2.0\r\n");
    if (request.starts_with("GET /bad.txt ")) return testsupport::LoopbackHttpServer::Response(200, "currentversion=x\r\n");
    if (request.starts_with("GET /signed.txt ")) return testsupport::LoopbackHttpServer::Response(200, "currentversion=-1\r\n");
    return testsupport::LoopbackHttpServer::Response(404, "version=9\r\n");
  };
  testsupport::LoopbackHttpServer server(handler, testsupport::TestAuthority::TrustedServer());
  // Gives the same answers without a certificate: had /k.txt been fetched from here, P would show
  // version 2.
  testsupport::LoopbackHttpServer plain(handler);
  Describe("K/k.qplg", "pluginname=K\r\nversion=1.0\r\ncheckautoupdate=true\r\nversionfile=" + server.Url("/k.txt") + "\r\n");
  Describe("L/l.qplg", "pluginname=L\r\nversion=1.0\r\nversionfile=" + server.Url("/k.txt") + "\r\n");
  Describe("M/m.qplg", "pluginname=M\r\ncheckautoupdate=true\r\nversionfile=" + server.Url("/bad.txt") + "\r\n");
  Describe("Q/q.qplg", "pluginname=Q\r\nversion=1.0\r\ncheckautoupdate=true\r\nversionfile=" + server.Url("/signed.txt") + "\r\n");
  Describe("N/n.qplg", "pluginname=N\r\ncheckautoupdate=true\r\nversionfile=" + server.Url("/gone.txt") + "\r\n");
  Describe("P/p.qplg", "pluginname=P\r\ncheckautoupdate=true\r\nversionfile=" + plain.Url("/k.txt") + "\r\n");
  const PluginList list = Check(CheckPlugins);
  // Returns a copy of the named entry. The result of find_if is used without a test for the end,
  // so the name must be in the list.
  const auto find = [&](const char16_t* name) {
    return *std::find_if(list.begin(), list.end(), [&](const Plugin& p) { return p.GetPluginName() == name; });
  };
  EXPECT_EQ(find(u"K").GetCurrentVersion().GetShortText(), u"2");
  EXPECT_FALSE(find(u"K").GetVersionUnknown());
  EXPECT_TRUE(find(u"L").GetVersionUnknown());  // not looked for
  EXPECT_TRUE(find(u"M").GetVersionUnknown());  // unreadable, and the others are still read
  // A signed number is unreadable, not the largest version there is.
  EXPECT_TRUE(find(u"Q").GetVersionUnknown());
  EXPECT_FALSE(find(u"Q").GetCurrentVersion() > find(u"Q").GetVersion());
  // An error page is no version file, and plain HTTP to another computer is never asked.
  EXPECT_TRUE(find(u"N").GetCurrentVersion() == OrvVersion(0, 0, 0, 0));
  EXPECT_TRUE(find(u"N").GetVersionUnknown());
  EXPECT_TRUE(find(u"P").GetCurrentVersion() == OrvVersion(0, 0, 0, 0));
  EXPECT_TRUE(plain.Requests().empty());
  for (const std::string& request : server.Requests()) EXPECT_EQ(request.find("GET /l"), std::string::npos);
}

TEST_F(PluginCheck, AnUpdateIsOfferedOnTheSignedManifestsVersion) {
  const pluginfixture::SigningKey key;
  const testsupport::TrustTestAuthority trust;
  const std::string zip = pluginfixture::Zip({{"a.txt", "a"}});
  // Empty until the server runs, since the address comes from it. The handler holds a reference,
  // so it sees the value filled in below, which must be there before the check starts.
  std::string base;
  const auto handler = [&](const std::string& request) -> std::optional<std::string> {
    const std::string target = testsupport::LoopbackHttpServer::Target(request);
    // The version file boasts of 9.0; the packages' manifests say otherwise.
    if (target.ends_with(".txt")) {
      // Cuts ".txt" off the target and points to the package beside it: /k.txt answers with a
      // download of base + "/k.zip".
      return testsupport::LoopbackHttpServer::Response(200, "currentversion=9.0\r\ndownload=" + base + target.substr(0, target.size() - 4) + ".zip\r\n");
    }
    // K's manifest names 1.5, below the 9.0 of its version file; the manifest for l.zip names
    // another plug-in; the request for m.zip.sig falls through to the 404.
    if (target == "/k.zip.sig") return testsupport::LoopbackHttpServer::Response(200, key.SignatureFile(zip, "K", "1.5"));
    if (target == "/l.zip.sig") return testsupport::LoopbackHttpServer::Response(200, key.SignatureFile(zip, "Ander", "9.0"));
    return testsupport::LoopbackHttpServer::Response(404, "weg");
  };
  testsupport::LoopbackHttpServer server(handler, testsupport::TestAuthority::TrustedServer());
  base = server.Url("");
  for (const char* name : {"K", "L", "M"}) {
    const std::string lower(1, static_cast<char>(std::tolower(name[0])));
    Describe(std::string(name) + "/" + lower + ".qplg", std::string("pluginname=") + name +
             "\r\nversion=1.0\r\ncheckautoupdate=true\r\nversionfile=" + server.Url("/" + lower + ".txt") + "\r\n");
  }
  const PluginList list = Check(CheckPlugins);
  const auto find = [&](const char16_t* name) {
    return *std::find_if(list.begin(), list.end(), [&](const Plugin& p) { return p.GetPluginName() == name; });
  };
  EXPECT_EQ(find(u"K").GetCurrentVersion().GetShortText(), u"1.5");
  EXPECT_FALSE(find(u"K").GetVersionUnknown());
  // A manifest of another plug-in, or none at all, offers nothing.
  for (const char16_t* name : {u"L", u"M"}) {
    EXPECT_TRUE(find(name).GetVersionUnknown()) << UnicodeString(name).ToUtf8();
    EXPECT_FALSE(find(name).GetCurrentVersion() > find(name).GetVersion());
  }
}

TEST_F(PluginCheck, HolderStartsOneRunAndStopsByForce) {
  PluginList list;
  ThreadPlugin holder;
  // The callbacks add different amounts, 1, 10 and 100, so the total tells which of them ran: 11
  // would mean that the refused start ran as well.
  std::atomic<int> done{0};
  holder.Start(&list, 99, [&](TThread*) {
    ++done;
    holder.Stop(true);
  }, nullptr, nullptr, nullptr);
  EXPECT_FALSE(holder.IsIdle());
  PluginList other;
  holder.Start(&other, 99, [&](TThread*) { done += 10; }, nullptr, nullptr, nullptr);  // refused: still running
  while (!holder.IsIdle()) MainThread::ProcessPendingCalls();
  EXPECT_EQ(done, 1);

  holder.Start(&list, CheckPlugins, [&](TThread*) { done += 100; }, nullptr, nullptr, nullptr);
  holder.Stop(false);
  EXPECT_TRUE(holder.IsIdle());
  // Gives a completion call that was already queued the chance to run; it would bring the total to
  // 101.
  MainThread::ProcessPendingCalls();
  EXPECT_EQ(done, 1);  // a forced stop makes no completion call
}

}  // namespace
