// The program's entry. Until the main window exists it starts the application object, writes its
// version line and ends.
#include <QCoreApplication>

#include <cstdio>

#include "platform/runtime/Environment.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Thread.h"

int main(int argc, char** argv) {
  Environment::StoreArguments(argc, argv);
  MainThread::Init();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("Orvelin");
  std::printf("Orvelin %s\n", ProgramInfo::VersionNumberText().ToUtf8().c_str());
  return 0;
}
