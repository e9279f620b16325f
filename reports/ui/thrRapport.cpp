#include "reports/ui/thrRapport.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/RichEdit.h"
#include "reports/engine/Sjab.h"
#include "reports/ui/sFrmSjabDialog.h"

ExportResultaten exportResultaten;

bool ExportResultaten::Cancelled() { return Sjab::reportAbort; }

void ExportResultaten::SetCancel(bool cancel) { Sjab::reportAbort = cancel; }

SjabExp::SjabExp(ExportResultaten& state)
    : state_(state), tree_(state.tree), templatePath_(state.templatePath), person_(state.person.get()) {}

SjabExp::~SjabExp() {
  SetOnTerminate({});
  if (!Suspended()) {
    ExportResultaten::SetCancel(true);
    WaitFor();
  }
}

void SjabExp::Execute() {
  state_.status = RunStatus::Running;
  int errors = 0;
  try {
    RunTemplate(errors);
  } catch (const std::exception& e) {
    Diag::SendException(u"SjabExp::Execute", e);
    ++errors;
  }
  // A run whose start person is hidden counts as that, also when the user cancelled meanwhile.
  if (ExportResultaten::Cancelled() && errors != -1) {
    AddLog(u"\n" + TranslateString(TheTranslate(), u"Export afgebroken") + u"\n");
    AddLog(u"\n");
    state_.status = RunStatus::Cancelled;
  } else {
    state_.status = errors == -1 ? RunStatus::Private : errors != 0 ? RunStatus::Errors : RunStatus::Ended;
  }
}

void SjabExp::RunTemplate(int& errors) {
  extendedFile log([this](const UnicodeString& text) { AddLog(text); });
  log.Open("w");
  Sjab sjab(log);
  SetProgressMax(1000);
  sjab.SetProgressStep([this] { StepProgress(); });
  sjab.SetMessageBox([this](const UnicodeString& text, bool error) {
    if (error) {
      ReportError(text);
    } else {
      ReportInformation(text);
    }
  });
  sjab.SetShowDialog([this](DSet& description) { return ShowDialog(description); });
  sjab.SetQuestionBox([this](const UnicodeString& text) { return Ask(text); });
  sjab.SetProgressReset([this] { SetProgressPosition(0); });
  sjab.SetTree(tree_);
  sjab.SetSearchFolder(state_.searchFolder);
  sjab.SetLibraryFlag(state_.libraryFlag);
  sjab.Settings().outputFolder = state_.outputFolder;
  sjab.Settings().outputName = state_.outputName;
  sjab.SetOutputTypeFromName(state_.outputName);
  UnicodeString path = templatePath_;
  extendedFile templ(&path, FileMode::Overwrite);
  if (!templ.Open("rb")) {
    AddLog(TranslateString(TheTranslate(), u"Rapport niet gevonden") + u": " + templatePath_ + u"\n");
    errors = 1;
    return;
  }
  // The results are taken also when the run throws, so that a partial run still names its folder.
  struct Collect {
    Sjab& sjab;
    ExportResultaten& state;
    ~Collect() {
      const Sjab::RunSettings& settings = sjab.Settings();
      state.outputName = settings.outputName;
      state.outputFolder = settings.outputFolder;
      state.outputExtension = settings.outputType;
      state.saveAsText = settings.resultText;
      state.tempFolder = static_cast<int8_t>(Sjab::runMarker);
    }
  } collect{sjab, state_};
  if (person_) {
    const PersoonData start = sjab.MakePersonEntry(*person_);
    sjab.Run(templ, &start);
  } else {
    sjab.Run(templ, nullptr);
  }
  errors = sjab.ErrorCount();
}

void SjabExp::AppendLog(TRichEdit& pane, const UnicodeString& text) {
  TStrings& lines = pane.Lines();
  if (text == u"\n") {
    lines.Add(UnicodeString());
  } else if (lines.Count() > 0) {
    lines.SetStrings(lines.Count() - 1, lines[lines.Count() - 1] + text);
  } else {
    lines.Add(text);
  }
}

void SjabExp::StepBar(TProgressBar& bar) {
  bar.SetPosition(bar.Position() < bar.Max() ? bar.Position() + 10 : 0);
}

void SjabExp::AddLog(const UnicodeString& text) {
  // The log stream hands over runs of text and single line feeds; a run may still hold a CR.
  Synchronize([this, &text] {
    if (logPane) AppendLog(*logPane, text);
  });
}

bool SjabExp::Ask(const UnicodeString& text) {
  Synchronize([this, &text] { answer_ = AskQuestion(text) != 0; });
  return answer_;
}

bool SjabExp::ReportError(const UnicodeString& text) {
  Synchronize([&text] { ShowError(text); });
  return answer_;
}

bool SjabExp::ReportInformation(const UnicodeString& text) {
  Synchronize([&text] { ShowInformation(text); });
  return answer_;
}

void SjabExp::SetProgressMax(int n) {
  Synchronize([this, n] {
    if (!progressBar) return;
    progressBar->SetMax(n);
    progressBar->SetPosition(0);
  });
}

void SjabExp::SetProgressPosition(int n) {
  Synchronize([this, n] {
    if (progressBar) progressBar->SetPosition(n);
  });
}

void SjabExp::StepProgress() {
  Synchronize([this] {
    if (progressBar) StepBar(*progressBar);
  });
}

bool SjabExp::ShowDialog(DSet& description) {
  if (description.Flag) return true;
  Synchronize([this, &description] { answer_ = BuildSjabDialog(dialogOwner, description); });
  return answer_;
}
