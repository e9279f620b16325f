// Closing the program with nothing to save: from the close asked for (the quit question answered
// by its remembered yes, the open tree unchanged) until the program's objects are gone, as the
// program's entry ends them. The start-up's check for updates asks a loopback server that takes
// the connection and never answers, so that it is still waiting when the close comes.
//
// Usage: MainWindowCloseBench [persons]   (default 10,000; the generator makes the GEDCOM file)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/WindowBenchSupport.h"
#include "platform/runtime/IniFile.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/StamboomPersonen.h"
#include "ui/sFrmVenster.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

// A listening loopback socket that accepts nothing: connections complete in its backlog and then
// wait. Its port, or 0.
int SilentServerPort() {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(server, 16) != 0 ||
      getsockname(server, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return 0;
  return ntohs(address.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "10000";
  const std::string treePath = windowbench::PrepareTree(argc, argv, persons, "mainwindowclosebench");
  if (treePath.empty()) return 1;
  const int port = SilentServerPort();
  if (port == 0) return 1;
  nsOrvelin::DownloadServer = UnicodeString::FromUtf8("https://127.0.0.1:" + std::to_string(port) + "/");
  std::optional<TApplication> application(std::in_place, argc, argv);
  nsProgrammaSettings::LoadSettings();
  TIniFile(nsOrvelinFolder::GetProgramFolder() + SettingsFileName).WriteInteger(u"DefaultAnswer", u"1", mrYes);
  auto* window = application->CreateForm<TFrmPersoon>();
  window->Show();
  CreateWindowRegistry(&*application);
  if (!window->StartUp(UnicodeString::FromUtf8(treePath)) || !window->Tree()) {
    std::printf("the tree did not open\n");
    return 1;
  }
  Simulate::ProcessEvents();
  const uint32_t count = window->Tree()->Personen().List().Count();

  const auto start = std::chrono::steady_clock::now();
  window->Close();
  Simulate::ProcessEvents();
  const double closed = bench::Seconds(start);
  application.reset();
  const double total = bench::Seconds(start);
  std::printf("persons %u: close %.3f s (target < 0.5 s): the window's close %.3f s, the program's end %.3f s\n", count,
              total, closed, total - closed);
  return 0;
}
