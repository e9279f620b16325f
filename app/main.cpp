// The program's entry. Until the main window exists it starts the application object, writes its
// version line and ends.
#include <QCoreApplication>

#include <cstdio>

#include "platform/runtime/Environment.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Thread.h"
#include "model/TreeServices.h"
#include "settings/nsOrvelin.h"

int main(int argc, char** argv) {
  Environment::StoreArguments(argc, argv);
  MainThread::Init();
  // The user-interface thread shows every person as stored. It says so explicitly: a thread
  // without a flag of its own counts as publishing and gets the privacy filter.
  nsOrvelin::ThreadPrivacy.Set(false);
  InstallTreeServices();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("Orvelin");
  std::printf("Orvelin %s\n", ProgramInfo::VersionNumberText().ToUtf8().c_str());
  return 0;
}
