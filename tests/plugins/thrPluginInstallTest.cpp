#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <string>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "plugins/PluginWeb.h"
#include "plugins/thrPlugin.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/plugins/PackageFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

using pluginfixture::Member;

class PluginInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    plugins = nsOrvelinFolder::GetPluginFolder().ToUtf8();
    FileSystem::ForceFolders(UnicodeString::FromUtf8(plugins));
    packages = testsupport::ScratchFolder("packages");
  }

  // A package file with its signature beside it, signed for the plug-in `plugin` in `version`;
  // `signature` replaces the good one.
  std::string Package(const std::string& name, const std::vector<Member>& members, const std::string& plugin = "Vijand",
                      const std::string& version = "1", const std::string* signature = nullptr) {
    const std::string path = packages + "/" + name;
    const std::string zip = pluginfixture::Zip(members);
    testsupport::WriteBytes(path, zip);
    if (signature == nullptr || !signature->empty()) {
      testsupport::WriteBytes(path + ".sig", signature ? *signature : key.SignatureFile(zip, plugin, version));
    }
    return path;
  }

  Plugin Describe(const std::string& name, const std::string& download) {
    Plugin p(UnicodeString::FromUtf8(name), UnicodeString::FromUtf8(plugins + name + "/"));
    p.SetDownload(UnicodeString::FromUtf8(download));
    return p;
  }

  PluginList Install(std::vector<Plugin> list, const PluginCallback* download = nullptr) {
    ThreadPlugin holder;
    int totalMax = -1, totalPos = -1;
    const PluginCallback total(nullptr, [&](int max, int pos) { totalMax = max, totalPos = pos; });
    holder.Start(&list, InstallListed, nullptr, download, nullptr, &total);
    holder.Wait();
    EXPECT_EQ(totalMax, static_cast<int>(2 * list.size()));
    EXPECT_EQ(totalPos, totalMax);
    return list;
  }

  // Every path below the home folder, for the check that nothing was written elsewhere.
  static std::vector<std::string> Everything() {
    std::vector<std::string> paths;
    FileSystem::WalkTree(UnicodeString::FromUtf8(testsupport::HomeFolder()), [&](const UnicodeString& p, const FileSystem::FolderEntry&) {
      paths.push_back(p.ToUtf8());
      return true;
    });
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  pluginfixture::SigningKey key;
  std::string plugins;
  std::string packages;
};

TEST_F(PluginInstall, ASignedPackageInstallsUpdatesAndKeepsSettings) {
  const std::string v1 = Package("kaart1.zip", {{"kaart.qplg", "pluginname=Kaart\r\nversion=1.0\r\n"},
                                               {"sub/", ""},
                                               {"sub/a.html", "een"},
                                               {"weg.txt", "oud"}},
                               "Kaart", "1.0");
  PluginList done = Install({Describe("Kaart", v1)});
  ASSERT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/sub/a.html"), "een");
  EXPECT_TRUE(FileSystem::FileExists(UnicodeString::FromUtf8(v1)));  // a local package stays
  testsupport::WriteBytes(plugins + "Kaart/instellingen.cfg", "mijn");

  const std::string v2 = Package("kaart2.zip", {{"kaart.qplg", "pluginname=Kaart\r\nversion=1.1\r\n"},
                                               {"sub/a.html", "twee", false, true}},
                               "Kaart", "1.1");
  done = Install({Describe("Kaart", v2)});
  ASSERT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/sub/a.html"), "twee");
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/instellingen.cfg"), "mijn");
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(plugins + "Kaart/weg.txt")));
  // No staging folder is left behind.
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(UnicodeString::FromUtf8(plugins), entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Name, u"Kaart");
}

TEST_F(PluginInstall, TheSignedManifestMustNameThePluginAndNoOlderVersion) {
  const std::vector<Member> members = {{"atlas.qplg", "pluginname=Atlas\r\nversion=2.0\r\n"}, {"a.txt", "twee"}};
  PluginList done = Install({Describe("Atlas", Package("atlas2.zip", members, "Atlas", "2.0"))});
  ASSERT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();

  const std::vector<Member> old = {{"atlas.qplg", "pluginname=Atlas\r\nversion=1.0\r\n"}, {"a.txt", "een"}};
  const std::string zip = pluginfixture::Zip(old);
  const std::string bare = key.Sign(zip);  // a signature of the bytes alone ties nothing
  const std::string otherBytes = key.SignatureFile(pluginfixture::Zip(members), "Atlas", "1.0");
  const std::string help = key.SignatureFile(zip, "Atlas", "3.0", Plugin::Help);
  struct Case {
    const char* what;
    std::string path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"another plug-in's", Package("ander.zip", old, "Ander", "3.0"), "andere invoegtoepassing (Ander)"},
      {"another type's", Package("help.zip", old, "Atlas", "3.0", &help), "andere invoegtoepassing"},
      {"older", Package("atlas1.zip", old, "Atlas", "1.0"), "ouder dan de geïnstalleerde versie 2"},
      {"bare signature", Package("bare.zip", old, "Atlas", "3.0", &bare), "ongeldig"},
      {"other bytes", Package("other.zip", old, "Atlas", "3.0", &otherBytes), "ongeldig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    done = Install({Describe("Atlas", c.path)});
    EXPECT_TRUE(done[0].GetInstallFailed());
    EXPECT_NE(done[0].GetFailureReason().ToUtf8().find(c.message), std::string::npos) << done[0].GetFailureReason().ToUtf8();
    EXPECT_EQ(testsupport::ReadBytes(plugins + "Atlas/a.txt"), "twee");
  }
  // Asked for explicitly, the older version goes in.
  Plugin older = Describe("Atlas", cases[2].path);
  older.SetOlderAllowed(true);
  done = Install({older});
  EXPECT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Atlas/a.txt"), "een");
}

TEST_F(PluginInstall, TheBytesVerifiedAreTheBytesUnpacked) {
  const std::string path = Package("globe.zip", {{"globe.qplg", "pluginname=Globe\r\n"}, {"a.txt", "ondertekend"}}, "Globe");
  // Whoever can write the package file swaps it after the check, before the unpacking.
  const PluginCallback swap(nullptr, [&](int maximum, int position) {
    if (maximum == 1 && position == 1) testsupport::WriteBytes(path, pluginfixture::Zip({{"a.txt", "ondergeschoven"}}));
  });
  const PluginList done = Install({Describe("Globe", path)}, &swap);
  ASSERT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Globe/a.txt"), "ondertekend");
}

TEST_F(PluginInstall, AStopBreaksOffADownloadAtOnce) {
  const testsupport::TrustTestAuthority trust;
  std::promise<void> asked;
  std::atomic<bool> first{true};
  testsupport::LoopbackHttpServer server(
      [&](const std::string&) -> std::optional<std::string> {
        if (first.exchange(false)) asked.set_value();
        return std::nullopt;  // takes the request and says nothing
      },
      testsupport::TestAuthority::TrustedServer());
  PluginList list{Describe("Zeil", server.Url("/zeil.zip"))};
  ThreadPlugin holder;
  holder.Start(&list, InstallListed, nullptr, nullptr, nullptr, nullptr);
  asked.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  holder.Stop(false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(FileSystem::FolderExists(UnicodeString::FromUtf8(plugins + "Zeil")));
}

TEST_F(PluginInstall, ADownloadHasATotalTimeLimitBesidesTheIdleOne) {
  const testsupport::TrustTestAuthority trust;
  // The head and a first part of the body, then nothing: only the total limit ends it here.
  testsupport::LoopbackHttpServer server(
      [](const std::string&) -> std::optional<std::string> { return std::string("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nPK"); },
      testsupport::TestAuthority::TrustedServer());
  server.HoldAfterAnswer(true);
  InternetSession session;
  UnicodeString error;
  PluginWeb::DownloadLimits limits;
  limits.TotalMs = 300;
  limits.IdleMs = 60 * 1000;
  const UnicodeString file = UnicodeString::FromUtf8(packages + "/traag.zip");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(PluginWeb::DownloadToFile(session, UnicodeString::FromUtf8(server.Url("/traag.zip")), file, nullptr, error, limits));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_FALSE(FileSystem::FileExists(file));
}

TEST_F(PluginInstall, HostilePackagesAreRefused) {
  const std::string bad(64, 'x');
  const std::string none;
  const std::string big(65u * 1024 * 1024, '\0');
  struct Case {
    const char* what;
    std::string path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"bad signature", Package("bad.zip", {{"a.txt", "a"}}, "Vijand", "1", &bad), "handtekening van het pakket is ongeldig"},
      {"no signature", Package("none.zip", {{"a.txt", "a"}}, "Vijand", "1", &none), "niet ondertekend"},
      {"path escape", Package("escape.zip", {{"a.txt", "a"}, {"../../buiten.txt", "x"}}), "stap '..'"},
      {"absolute", Package("absolute.zip", {{"/tmp/buiten.txt", "x"}}), "absolute naam"},
      {"drive", Package("drive.zip", {{"C:/buiten.txt", "x"}}), "dubbelepunt"},
      {"symbolic link", Package("link.zip", {{"a.txt", "a"}, {"koppeling", "/etc/passwd", true}}), "symbolische koppeling"},
      {"duplicate", Package("double.zip", {{"a.txt", "a"}, {"A.txt", "b"}}), "dubbel"},
      {"oversized entry", Package("big.zip", {{"groot.bin", big, false, true}}), "te groot"},
  };
  const std::vector<std::string> before = Everything();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PluginList done = Install({Describe("Vijand", c.path)});
    EXPECT_TRUE(done[0].GetInstallFailed());
    EXPECT_NE(done[0].GetFailureReason().ToUtf8().find(c.message), std::string::npos) << done[0].GetFailureReason().ToUtf8();
    EXPECT_FALSE(FileSystem::FolderExists(UnicodeString::FromUtf8(plugins + "Vijand/a.txt")));
  }
  // Only the empty target folder that the preparation makes may be new, besides the settings
  // folder with the log and the (empty) temporary folder.
  const std::string home = testsupport::HomeFolder();
  const auto expectedNew = [&](const std::string& path) {
    return path == plugins + "Vijand" || path == home + "/tmp" || path == home + "/config" ||
           path.starts_with(home + "/config/orvelin");
  };
  std::vector<std::string> after = Everything();
  std::erase_if(after, expectedNew);
  std::vector<std::string> expected = before;
  std::erase_if(expected, expectedNew);
  EXPECT_EQ(after, expected);
}

TEST_F(PluginInstall, TargetsOutsideThePluginsFolderAreRefused) {
  const std::string path = Package("ok.zip", {{"a.txt", "a"}}, "Kaart");
  for (const char* folder : {"", "..", "a/b", "../x"}) {
    Plugin p = Describe("Kaart", path);
    p.SetFolder(UnicodeString::FromUtf8(plugins + folder));
    const PluginList done = Install({p});
    EXPECT_TRUE(done[0].GetInstallFailed()) << folder;
  }
  Plugin program = Describe("Orvelin", path);
  program.SetType(Plugin::Program);
  EXPECT_TRUE(Install({program})[0].GetInstallFailed());
}

TEST_F(PluginInstall, PackagesComeFromTheVersionFilesServer) {
  std::string zip = pluginfixture::Zip({{"kaart.qplg", "pluginname=Kaart\r\n"}, {"b.txt", "van het net"}});
  std::string signature = key.SignatureFile(zip, "Kaart");
  const testsupport::TrustTestAuthority trust;
  const auto handler = [&](const std::string& request) -> std::optional<std::string> {
    if (request.starts_with("GET /kaart.zip.sig ")) return testsupport::LoopbackHttpServer::Response(200, signature);
    if (request.starts_with("GET /kaart.zip ")) return testsupport::LoopbackHttpServer::Response(200, zip);
    return testsupport::LoopbackHttpServer::Response(404, "weg");
  };
  testsupport::LoopbackHttpServer server(handler, testsupport::TestAuthority::TrustedServer());
  testsupport::LoopbackHttpServer untrusted(handler, testsupport::TestAuthority::UntrustedServer());
  testsupport::LoopbackHttpServer plain(handler);
  Plugin good = Describe("Kaart", server.Url("/kaart.zip"));
  good.SetVersionFile(UnicodeString::FromUtf8(server.Url("/kaart.txt")));
  Plugin elsewhere = Describe("Elders", server.Url("/kaart.zip"));
  elsewhere.SetVersionFile(u"https://example.org/elders.txt");
  Plugin missing = Describe("Weg", server.Url("/weg.zip"));
  Plugin forged = Describe("Vals", untrusted.Url("/kaart.zip"));
  Plugin open = Describe("Open", plain.Url("/kaart.zip"));
  const PluginList done = Install({good, elsewhere, missing, forged, open});
  EXPECT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/b.txt"), "van het net");
  EXPECT_TRUE(done[1].GetInstallFailed());
  EXPECT_NE(done[1].GetFailureReason().ToUtf8().find("niet op de server van het versiebestand"), std::string::npos);
  EXPECT_FALSE(FileSystem::FolderExists(UnicodeString::FromUtf8(plugins + "Elders")));
  EXPECT_TRUE(done[2].GetInstallFailed());
  EXPECT_NE(done[2].GetFailureReason().ToUtf8().find("Downloaden is niet gelukt"), std::string::npos);
  // A server whose certificate is not trusted, and plain HTTP, give nothing.
  for (size_t i : {3u, 4u}) {
    EXPECT_TRUE(done[i].GetInstallFailed());
    EXPECT_NE(done[i].GetFailureReason().ToUtf8().find("Downloaden is niet gelukt"), std::string::npos);
  }
  EXPECT_FALSE(FileSystem::FolderExists(UnicodeString::FromUtf8(plugins + "Vals/b.txt")));
  EXPECT_TRUE(plain.Requests().empty());

  // The next version from the same server replaces the first, keeping the settings.
  testsupport::WriteBytes(plugins + "Kaart/kaart.cfg", "instelling");
  zip = pluginfixture::Zip({{"kaart.qplg", "pluginname=Kaart\r\nversion=2\r\n"}, {"c.txt", "nieuw"}});
  signature = key.SignatureFile(zip, "Kaart", "2");
  const PluginList updated = Install({good});
  EXPECT_FALSE(updated[0].GetInstallFailed()) << updated[0].GetFailureReason().ToUtf8();
  EXPECT_FALSE(FileSystem::FileExists(UnicodeString::FromUtf8(plugins + "Kaart/b.txt")));
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/c.txt"), "nieuw");
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/kaart.cfg"), "instelling");
}

}  // namespace

namespace {

// Every file below `folder` with its bytes.
std::map<std::string, std::string> FilesBelow(const UnicodeString& folder) {
  std::map<std::string, std::string> files;
  FileSystem::WalkTree(folder, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    if (entry.Kind == FileSystem::EntryKind::File) files[path.ToUtf8()] = testsupport::ReadBytes(path.ToUtf8());
    return true;
  });
  return files;
}

}  // namespace

TEST_F(PluginInstall, DataPackagesGoToTheUserDataFolderAndAreReadFromThereFirst) {
  const UnicodeString shipped = nsOrvelinFolder::GetProgramDataFolder();
  const UnicodeString user = nsOrvelinFolder::GetUserProgramDataFolder();
  const std::map<std::string, std::string> before = FilesBelow(shipped);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(nsOrvelinFolder::GetSjablonenFolder(), shipped + u"Orvelin-sjablonen/");

  struct Part {
    int type;
    const char* name;
    std::vector<Member> members;
    const char* file;  // a file of the package, below the part's folder
  };
  const std::vector<Part> parts = {
      {Plugin::Reports,
       "rapporten",
       {{"rapporten.qplg", "pluginname=rapporten\r\nversion=9.0\r\n"},
        {"Orvelin-sjablonen/Informatie.html", "nieuw"},
        {"Orvelin-sjablonen/Orvelin-rapporten/Nieuw.qsj", "sjabloon"}},
       "Orvelin-sjablonen/Informatie.html"},
      {Plugin::Help, "help", {{"help.qplg", "pluginname=help\r\nversion=9.0\r\n"}, {"help/index.html", "hulp"}}, "help/index.html"},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    const std::string zip = pluginfixture::Zip(part.members);
    const std::string signature = key.SignatureFile(zip, part.name, "9.0", part.type);
    Plugin plugin(UnicodeString::FromUtf8(part.name), user);
    plugin.SetType(part.type);
    plugin.SetDownload(UnicodeString::FromUtf8(Package(std::string(part.name) + ".zip", part.members, part.name, "9.0", &signature)));
    PluginList done = Install({plugin});
    ASSERT_FALSE(done[0].GetInstallFailed()) << done[0].GetFailureReason().ToUtf8();
    EXPECT_EQ(testsupport::ReadBytes(user.ToUtf8() + part.file), part.members[1].data);
    // A package into the shipped folder itself is refused.
    plugin.SetFolder(shipped);
    done = Install({plugin});
    EXPECT_TRUE(done[0].GetInstallFailed());
  }
  EXPECT_EQ(FilesBelow(shipped), before);

  // The user's copy is read first, and keeps the shipped files that the package left alone.
  EXPECT_EQ(nsOrvelinFolder::GetSjablonenFolder(), user + u"Orvelin-sjablonen/");
  EXPECT_EQ(nsOrvelinFolder::GetPartDataFolder(u"help/"), user);
  EXPECT_EQ(testsupport::ReadBytes((nsOrvelinFolder::GetSjablonenFolder() + u"Informatie.html").ToUtf8()), "nieuw");
  EXPECT_EQ(testsupport::ReadBytes((nsOrvelinFolder::GetSjablonenFolder() + u"noreportinfo.html").ToUtf8()),
            before.at((shipped + u"Orvelin-sjablonen/noreportinfo.html").ToUtf8()));
  EXPECT_TRUE(FileSystem::FileExists(nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Nieuw.qsj"));

  // The list of installed parts names the user's copies, as the target of their next update.
  PluginList listed;
  ThreadPlugin lister;
  lister.Start(&listed, CheckProgramParts, nullptr, nullptr, nullptr, nullptr);
  lister.Wait();
  int found = 0;
  for (const Plugin& p : listed) {
    if (p.GetType() != Plugin::Reports && p.GetType() != Plugin::Help) continue;
    ++found;
    EXPECT_EQ(IncludeTrailingPathDelimiter(p.GetFolderRef()), user);
    EXPECT_EQ(p.GetVersion().GetShortText(), u"9");
  }
  EXPECT_EQ(found, 2);
}
