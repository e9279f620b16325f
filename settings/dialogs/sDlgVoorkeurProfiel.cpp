// "Opslaan als...": the preferences under a profile name of the user's, which becomes the profile
// in use.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/sDlgVraagInvoer.h"

namespace {

constexpr int kMaxProfileName = 100;
constexpr char16_t kRefused[] = u"\\/:*?'<>|\"";

}  // namespace

bool IsValidProfileName(const UnicodeString& name) {
  if (name.IsEmpty() || name.Length() > kMaxProfileName || name[1] == u'.') return false;
  for (char16_t c : name.view()) {
    if (c == 0) return false;
    for (const char16_t* r = kRefused; *r; ++r)
      if (c == *r) return false;
  }
  return true;
}

// The name is checked before it is used in a path, so that no typed text can name a file outside
// the program folder. The controls are stored before the profile changes, so that a wrong field
// leaves the profile in use as it was.
void TVoorkeuren::butBewaarProfielClick(TObject*) {
  TOwnedPtr<TDlgVraag> question(CreateForm<TDlgVraag>(this));
  question->SetCaption(Tr(u"Als profiel opslaan"));
  question->Vraag->SetCaption(Tr(u"Profielnaam"));
  question->Antwoord->SetText(UnicodeString());
  if (question->ShowModal() != mrOk) return;
  const UnicodeString name = question->Antwoord->Text();
  question.reset();
  if (name.IsEmpty()) return;
  if (!IsValidProfileName(name)) {
    ShowError(Tr(u"De opgegeven tekst bevat een ongeldig teken"));
    return;
  }
  const UnicodeString file = name + u".ini";
  if (FileSystem::FileExists(nsOrvelinFolder::GetProgramFolder() + file) &&
      AskQuestion(Tr(u"Profiel bestaat al. Overschrijven?")) != mrYes) {
    return;
  }
  if (!StoreControls()) return;
  nsProgrammaSettings::ProfileIni = file;
  SetModalResult(mrOk);
}
