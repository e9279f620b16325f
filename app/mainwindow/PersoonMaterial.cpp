// The material panel of the tab "Persoon": the arrangement of the tab, the panel's fill, linking
// and unlinking files, the picture, the navigation, the order of the person's material and its
// publish flag.
#include "app/mainwindow/PersoonMaterial.h"

#include <algorithm>
#include <iterator>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "lists/sFrmViewerFoto.h"
#include "model/PersonComplete.h"
#include "personeditor/MaterialLinks.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "treefiles/dialogs/sDlgBestandNietInVoorkeur.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "ui/ControlsBijwerken.h"
#include "ui/ProgramImages.h"

namespace {

constexpr int kButtonGap = 5;
constexpr int kPublishWidth = 80;
// The material row: its margin at the panel's edges, and the slider's standard and least widths.
constexpr int kRowMargin = 2;
constexpr int kSliderWidth = 150;
constexpr int kLeastSliderWidth = 40;
// The answers of the question about a file outside the material folder.
constexpr int kCopy = 1;
constexpr int kMove = 4;
constexpr int kUnlinkQuestion = 12;
constexpr int kRememberAnswer = 0;
constexpr int kMatchReasonMaterial = 3;
constexpr uint32_t kImageKind = 0;
constexpr TColor kButtonFace = clBtnFace;

const char16_t* const kOpenFilter =
    u"Afbeelding (*.bmp; *.jpg; *.jpeg; *.png)|*.bmp; *.jpg; *.jpeg; *.png|Film (*.avi; *.mpe)|*.avi;*.mpe|"
    u"Geluid (*.wav)|*.wav|Alle bestanden (*.*)|*.*";

struct ButtonRow {
  const char* name;
  const char16_t* hint;
  const char* icon;
  const char16_t* symbol;
};
constexpr ButtonRow kButtons[] = {{"ButFotoStart", u"Naar eerste bestand", "go-first", u"|<"},
                                  {"ButFotoPrev", u"Naar vorige bestand", "go-previous", u"<"},
                                  {"ButMediaPlay", u"Open bestand...", "media-playback-start", u">"},
                                  {"ButFotoNext", u"Naar volgende bestand", "go-next", u">"},
                                  {"ButFotoEnd", u"Naar laatste bestand", "go-last", u">|"}};
// The buttons are 16 pixels square; their pictures leave room for the pressed look.
constexpr int kButtonImageSize = 12;

ARCHIVE_KOPPELING PersonLink(uint32_t person, const ARCHIVE& entry, uint32_t order) {
  ARCHIVE_KOPPELING link;
  link.Id1 = person;
  link.ObjectSoort1 = ObjectSoort::Persoon;
  link.Id2 = entry.Number;
  link.ObjectSoort2 = ObjectSoort::Materiaal;
  link.Volgorde = order;
  link.OmschrijvingId = entry.Description;
  link.SetVlag(entry.IsPublish());
  return link;
}

template <class T>
T* MakeIn(TComponent* owner, TWinControl* parent, const char* name) {
  auto* control = new T(owner);
  control->SetName(UnicodeString(name));
  control->SetParent(parent);
  return control;
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

void PersoonMaterial::BuildMaterialPanel(TPanel* fotoPanel, TPanel* buttons, TPopupMenu* pictureMenu) {
  if (!fotoPanel || !buttons) return;
  TComponent* owner = host_.PartOwner();
  own_.buttons = buttons;
  own_.pictureMenu = pictureMenu;
  auto* foto = own_.picture = MakeIn<TImage>(owner, fotoPanel, "Foto");
  foto->SetAlign(alClient);
  foto->SetCenter(true);
  foto->SetProportional(true);
  foto->SetHint(u"Gebruik rechter muisknop voor toevoegen en verwijderen van materiaal");
  foto->SetPopupMenu(pictureMenu);
  foto->OnClick = [this](TObject* sender) { FotoClick(sender); };
  foto->OnDblClick = [this](TObject* sender) { FotoDblClick(sender); };
  auto* melding = own_.message = MakeIn<TStaticText>(owner, fotoPanel, "StaticTextMelding");
  melding->SetAlignment(taCenter);
  melding->SetBounds(0, 25, fotoPanel->Width(), 60);
  melding->SetVisible(false);

  TSpeedButton** made[] = {&own_.first, &own_.previous, &own_.play, &own_.next, &own_.last};
  static_assert(std::size(made) == std::size(kButtons));
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonRow& row = kButtons[i];
    auto* button = *made[i] = MakeIn<TSpeedButton>(owner, buttons, row.name);
    button->SetBounds(0, 7, 16, 16);
    button->SetHint(row.hint);
    button->Glyph() = ThemedIcon(row.icon, kButtonImageSize, row.symbol);
  }
  own_.first->OnClick = [this](TObject* s) { ButFotoStartClick(s); };
  own_.previous->OnClick = [this](TObject* s) { ButFotoPrevClick(s); };
  own_.play->OnClick = [this](TObject* s) { FotoDblClick(s); };
  own_.next->OnClick = [this](TObject* s) { ButFotoNextClick(s); };
  own_.last->OnClick = [this](TObject* s) { ButFotoEndClick(s); };
  auto* publish = own_.publish = MakeIn<TCheckBox>(owner, buttons, "_PHOTPRIV");
  publish->SetCaption(u"Publiceren");
  publish->SetHint(u"Zet een vinkje als de foto in rapportage moet verschijnen");
  publish->SetBounds(0, 7, kPublishWidth, 16);
  publish->OnClick = [this](TObject* s) { _PHOTPRIVClick(s); };
  // The box writes on its click; entering it only records its value, so that no field commit of
  // the window writes it a second time.
  publish->OnEnter = [this](TObject* s) { host_.MarkFieldStored(s); };
  auto* slider = own_.slider = MakeIn<TTrackBar>(owner, buttons, "TrackBarFoto");
  slider->SetTickStyle(tsNone);
  slider->SetBounds(0, 0, kSliderWidth, 20);
  slider->OnChange = [this](TObject* s) { TrackBarFotoChange(s); };
  own_.position = MakeIn<TLabel>(owner, buttons, "LblMateriaal");
  own_.position->SetCaption(u"999:999");
  auto* links = own_.links = MakeIn<TImage>(owner, buttons, "imgKoppelingen");
  links->SetBounds(0, 7, 16, 16);
  links->SetHint(u"Toon de andere personen waaraan dit bestand gekoppeld is.");
  links->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    imgKoppelingenMouseDown(s, b, sh, x, y);
  };
  auto* noLinks = own_.noLinks = MakeIn<TImage>(owner, buttons, "imgKoppelingenDisabled");
  noLinks->SetBounds(0, 7, 16, 16);
  noLinks->SetHint(u"Het bestand is niet aan andere personen gekoppeld.");
  own_.linkCount = MakeIn<TLabel>(owner, buttons, "LblAantalKoppelingen");
  own_.linkCount->SetHint(u"Het aantal andere personen waaraan dit bestand gekoppeld is.");

  auto* dialog = own_.openDialog = new TOpenDialog(owner);
  dialog->SetName(u"DlgOpenFoto");
  dialog->Filter = kOpenFilter;
  dialog->Options = ofHideReadOnly | ofAllowMultiSelect | ofPathMustExist | ofFileMustExist;
  if (pictureMenu) pictureMenu->OnPopup = [this](TObject*) { host_.CommitEditedField(); };
  buttons->OnResize = [this, alive = host_.lifeToken()](TObject* s) {
    if (!alive.expired()) PnlKnoppenResize(s);
  };
}

// ---- The tab and the panel ----------------------------------------------------------------------

void PersoonMaterial::FillTabPersoon(bool follow) {
  const auto& screen = nsOrvelinSettings::PreferencesScreenMain;
  const Controls& c = controls_;
  if (!c.chronology || !c.material || !c.chronologyAndMaterial || !c.note || !c.splitter || !c.noteSplitter)
    return;
  const bool chronologyChanged = c.chronology->Visible() != screen.ChronologyVisible;
  const bool materialChanged = c.material->Visible() != screen.ShowImages;
  const bool noteChanged = c.note->Visible() != screen.ShowNote;
  if (auto* item = c.showChronology) item->SetChecked(screen.ChronologyVisible);
  if (auto* item = c.showMaterial) item->SetChecked(screen.ShowImages);
  c.chronology->SetVisible(screen.ChronologyVisible);
  c.material->SetVisible(screen.ShowImages);
  c.note->SetVisible(screen.ShowNote);
  for (TAdvPanel* panel : c.boldCaptions)
    if (panel) panel->Caption().Font().SetStyle(fsBold);
  panel_.SetNoteImage("TabPersoon", "_NOTE");
  if (c.bookmarkTabs && persoon) {
    TTabSheet* tab = nullptr;
    for (int i = 0; i < c.bookmarkTabs->PageCount(); ++i)
      if (static_cast<uint32_t>(c.bookmarkTabs->Pages(i)->Tag) == persoon->PersoonNr) tab = c.bookmarkTabs->Pages(i);
    c.bookmarkTabs->SetActivePage(tab);
  }
  if (noteChanged) {
    if (screen.ShowNote) {
      c.chronologyAndMaterial->SetAlign(alTop);
      c.chronologyAndMaterial->SetHeight(nsProgrammaSettings::MainScreen.PanelLeftHeight * 2 / 3);
      c.note->SetAlign(alClient);
      c.noteSplitter->SetVisible(true);
    } else {
      c.noteSplitter->SetVisible(false);
      c.note->SetAlign(alNone);
      c.chronologyAndMaterial->SetAlign(alClient);
    }
  }
  ArrangeChronologyAndMaterial(chronologyChanged || materialChanged);
  FillMateriaal(follow);
}

void PersoonMaterial::ArrangeChronologyAndMaterial(bool changed) {
  const auto& screen = nsOrvelinSettings::PreferencesScreenMain;
  const Controls& c = controls_;
  const bool both = screen.ChronologyVisible && screen.ShowImages;
  if (!screen.ChronologyVisible && !screen.ShowImages) {
    c.splitter->SetVisible(false);
    c.chronologyAndMaterial->SetVisible(false);
    c.noteSplitter->SetVisible(false);
    return;
  }
  c.chronologyAndMaterial->SetVisible(true);
  c.noteSplitter->SetVisible(screen.ShowNote);
  if (!both) {
    c.splitter->SetVisible(false);
    TAdvPanel* hidden = screen.ShowImages ? c.chronology : c.material;
    TAdvPanel* shown = screen.ShowImages ? c.material : c.chronology;
    hidden->SetAlign(alNone);
    hidden->SetConstraints({});
    hidden->SetWidth(0);
    shown->Caption().SetText(Tr(screen.ShowImages ? u"Materiaal" : u"Leeftijdoverzicht"));
    shown->SetAlign(alClient);
    shown->SetWidth(c.chronologyAndMaterial->Width());
    return;
  }
  c.splitter->SetVisible(true);
  if (!changed) return;
  c.chronology->SetConstraints({});
  c.material->SetConstraints({});
  c.chronology->SetAlign(alLeft);
  c.chronology->SetWidth(c.chronologyAndMaterial->Width() / 2);
  c.splitter->SetLeft(c.chronology->Width());
  c.material->SetAlign(alClient);
}

void PersoonMaterial::FillMateriaal(bool follow) {
  if (!persoon || !tree_) return;
  if (auto* melding = own_.message) melding->SetVisible(false);
  const int count = static_cast<int>(persoon->GetAantalMateriaal());
  const bool any = count > 0;
  if (auto* title = controls_.title) {
    title->SetColor(any ? static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary) : kButtonFace);
    title->SetEnabled(any);
    title->SetPopupMenu(any ? nullptr : own_.pictureMenu);
    title->SetHint(any ? Tr(u"Omschrijving van materiaal")
                       : Tr(u"Gebruik rechter muisknop voor toevoegen en verwijderen van materiaal"));
  }
  if (auto* publish = own_.publish) {
    publish->SetEnabled(any);
    if (!any) SetPhotPrivStil(false);
  }
  for (const char* name : {"MitMatVerwijderen", "MitMatVooraan", "MitMatNaarvoren", "MitMatNaarachteren", "MitMatAchteraan"})
    host_.SetCommandEnabled(name, any);
  if (auto* slider = own_.slider) {
    auto handler = std::move(slider->OnChange);
    slider->OnChange = nullptr;
    slider->SetMin(0);
    slider->SetMax(any ? count - 1 : 0);
    slider->SetPosition(std::max(0, persoon->GetMateriaalIndex()));
    slider->SetPageSize(std::max(1, slider->Max() / 10));
    slider->OnChange = std::move(handler);
  }
  ShowFoto(any ? StoredName(persoon->GetCurrentMateriaal()) : UnicodeString());
  WerkMateriaalKnoppenBij();
  if (auto* label = own_.position)
    label->SetCaption(any ? IntToStr(persoon->GetMateriaalIndex() + 1) + u":" + IntToStr(count) : UnicodeString());
  linkedPersons.clear();
  if (any) {
    std::vector<ARCHIVE_KOPPELING> links;
    tree_->Materiaal().Links().CollectLinks(persoon->GetCurrentMateriaalId(), ObjectSoort::Materiaal, links);
    for (const ARCHIVE_KOPPELING& link : links) {
      // Seen from the material's side the owner is the link's second party.
      const bool firstIsOwner = link.ObjectSoort1 == ObjectSoort::Persoon;
      const uint32_t owner = firstIsOwner ? link.Id1 : link.Id2;
      const int32_t kind = firstIsOwner ? link.ObjectSoort1 : link.ObjectSoort2;
      if (kind == ObjectSoort::Persoon && owner != persoon->PersoonNr) linkedPersons.push_back(owner);
    }
  }
  if (auto* image = own_.links) image->SetVisible(!linkedPersons.empty());
  if (auto* image = own_.noLinks) image->SetVisible(linkedPersons.empty());
  PnlKnoppenResize(nullptr);
  RefreshSaveCommand();
  if (follow) FollowMateriaalVenster();
}

void PersoonMaterial::RefreshSaveCommand() {
  if (controls_.save) controls_.save->SetEnabled(tree_->IsModified() && host_.IsCommandAvailable(u"ActBestandSave"));
}

uint32_t PersoonMaterial::CurrentMaterialId() const { return persoon ? persoon->GetCurrentMateriaalId() : 0; }

UnicodeString PersoonMaterial::StoredName(const ARCHIVE& entry) const {
  return tree_ ? tree_->Teksten().Text(orvfMateriaalTekst, entry.Path) : UnicodeString();
}

// ---- Linking files ------------------------------------------------------------------------------

UnicodeString PersoonMaterial::MaterialFolderInUse() {
  const UnicodeString folder = tree_ ? MaterialFolder(*tree_) : UnicodeString();
  if (folder.IsEmpty()) return folder;
  const UnicodeString canonical = FileSystem::CanonicalPath(folder);
  if (canonical.IsEmpty() || !FileSystem::FolderExists(canonical)) {
    ShowError(Tr(u"De map met materiaal bestaat niet: ") + folder);
    return UnicodeString();
  }
  // A received tree may name any folder: MaterialFolder gives only the tree's own folder and those
  // the person allowed for it (asked when the tree was opened).
  return IncludeTrailingPathDelimiter(canonical);
}

void PersoonMaterial::MitMatToevoegenClick(TObject*) {
  if (!tree_ || !persoon) return;
  host_.CommitEditedField();
  if (MaterialFolder(*tree_).IsEmpty()) {
    ShowInformation(Tr(u"Het pad naar de map met materiaal is niet bekend. Voer deze bij de eigenschappen in (menu "
                       u"Stamboom - Eigenschappen)."));
    return;
  }
  const UnicodeString folder = MaterialFolderInUse();
  if (folder.IsEmpty()) return;
  auto* dialog = own_.openDialog;
  if (!dialog) return;
  Application->OnIdle = nullptr;
  dialog->InitialDir = nsProgrammaSettings::Path.Files.IsEmpty() ? folder : nsProgrammaSettings::Path.Files;
  if (!dialog->Execute() || dialog->Files().empty()) return;
  const std::vector<UnicodeString> files = dialog->Files();
  nsProgrammaSettings::Path.Files = IncludeTrailingPathDelimiter(ExtractFilePath(files.front()));
  int mode = kCopy;
  if (!MaterialLinks::PlaceFile(files.front(), folder).inside) {
    TOwnedPtr<TBestandNietInVoorkeur> question(CreateForm<TBestandNietInVoorkeur>(host_.PartOwner()));
    mode = question->ShowModal();
    if (mode != kCopy && mode != kMove) return;
  }
  LinkFiles(files, folder, mode);
}

void PersoonMaterial::LinkFiles(const std::vector<UnicodeString>& files, const UnicodeString& folder, int mode) {
  materialLinking = true;
  const std::vector<ARCHIVE> before = persoon->Materiaal;
  const int oldIndex = before.empty() ? -1 : persoon->GetMateriaalIndex();
  uint32_t nextOrder = before.empty() ? 0 : static_cast<uint32_t>(oldIndex) + 1;
  int added = 0;
  for (const UnicodeString& file : files)
    if (KoppelBestand(file, folder, mode, nextOrder)) {
      ++added;
      ++nextOrder;
    }
  // The entries after the shown one make room for the new ones, which stand directly after it.
  std::vector<uint32_t> orders(before.size());
  for (size_t i = 0; i < orders.size(); ++i) orders[i] = static_cast<uint32_t>(i);
  uint32_t firstNew = 0;
  const std::vector<uint32_t> shifted = MaterialLinks::MakeRoom(orders, oldIndex, added, firstNew);
  std::vector<ARCHIVE_KOPPELING> moved;
  for (size_t i = static_cast<size_t>(oldIndex + 1); added > 0 && i < before.size(); ++i)
    moved.push_back(PersonLink(persoon->PersoonNr, before[i], shifted[i]));
  tree_->Materiaal().ChangeLinks(moved);
  persoon->ReloadMateriaal();
  if (tree_->Materiaal().CountFotoMateriaal(persoon->PersoonNr, ObjectSoort::Persoon) == 0)
    tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonMaterial, false);
  persoon->SetCurrentMateriaalIndex(persoon->GetAantalMateriaal() > before.size() ? oldIndex + 1 : oldIndex);
  host_.CommitAndRefresh(false, false, 1);
  materialLinking = false;
  RefreshMaterialWindow();
}

bool PersoonMaterial::KoppelBestand(const UnicodeString& file, const UnicodeString& folder, int mode, uint32_t order) {
  const UnicodeString extension = ExtractFileExt(file).LowerCase();
  if (extension == u".gif" && IsAnimatedGif(file)) {
    ShowError(Tr(u"Orvelin ondersteunt geen animatie in een gif-bestand."));
    return false;
  }
  const MaterialLinks::Placement placement = MaterialLinks::PlaceFile(file, folder);
  if (nsOrvelin::TestDiagnostics) {
    Stamboom::Log(u"Bestand koppelen");
    Stamboom::Log(u"Padnaam bestand  : " + file);
    Stamboom::Log(u"Padnaam materiaal: " + folder);
    Stamboom::Log(u"Overeenkomst op  : " + UnicodeString(placement.inside ? u"1" : u"0"));
  }
  if (!placement.inside && !CopyIntoFolder(file, folder + placement.storedName, mode)) return false;

  StamboomTeksten& texts = tree_->Teksten();
  if (!texts.HasPool(orvfMateriaalTekst)) return false;
  const uint32_t found = texts.FindText(orvfMateriaalTekst, placement.storedName);
  ARCHIVE record = found != 0 ? tree_->Materiaal().List().get(found) : ARCHIVE();
  if (record.Number == 0) {
    record.Path = texts.StoreText(orvfMateriaalTekst, placement.storedName);
    record.Number = record.Path;
    record.Flags = 0;
    record.SetPublish(true);
    record.MediaKind = MaterialLinks::KindFor(placement.storedName);
    const UnicodeString bare = ExtractFileName(placement.storedName);
    const UnicodeString title = bare.SubString(1, bare.Length() - ExtractFileExt(bare).Length());
    record.Description = texts.StoreText(orvfMateriaalTekst, title);
    record.Volgorde = 0;
  }
  ARCHIVE_KOPPELING existing;
  if (tree_->Materiaal().Links().Find(persoon->PersoonNr, ObjectSoort::Persoon, record.Number,
                                         ObjectSoort::Materiaal, existing))
    return false;  // linked already: nothing is added and no order moves
  ARCHIVE_KOPPELING link = PersonLink(persoon->PersoonNr, record, order);
  return tree_->Materiaal().AddMateriaal(persoon->PersoonNr, ObjectSoort::Persoon, record, link);
}

bool PersoonMaterial::CopyIntoFolder(const UnicodeString& file, const UnicodeString& target, int mode) {
  if (FileSystem::FileExists(target) &&
      AskQuestion(Tr(u"Bestand ") + target + Tr(u" overschrijven?"), false) != mrYes)
    return false;
  if (!CopyFileWithAttributeReset(file, target, false)) {
    ShowError(Tr(u"Het bestand kan niet naar de map met materiaal worden gekopieerd: ") + target);
    return false;
  }
  if (mode == kMove) DeleteFileLogged(file);
  return true;
}

void PersoonMaterial::MitMatVerwijderenClick(TObject*) {
  if (!persoon || !tree_ || persoon->GetAantalMateriaal() == 0) return;
  if (!AskQuestionRememberedMode(kUnlinkQuestion, kRememberAnswer, Tr(u"Bestand ontkoppelen?"))) return;
  const int index = persoon->GetMateriaalIndex();
  const bool hadPhotos = tree_->Materiaal().CountFotoMateriaal(persoon->PersoonNr, ObjectSoort::Persoon) != 0;
  const std::vector<ARCHIVE> before = persoon->Materiaal;
  // The entries after the unlinked one move up.
  std::vector<ARCHIVE_KOPPELING> moved;
  for (size_t i = static_cast<size_t>(index) + 1; i < before.size(); ++i)
    moved.push_back(PersonLink(persoon->PersoonNr, before[i], before[i].Volgorde > 0 ? before[i].Volgorde - 1 : 0));
  tree_->Materiaal().UnlinkMaterial(persoon->PersoonNr, ObjectSoort::Persoon, persoon->GetCurrentMateriaalId(),
                                       moved);
  persoon->ReloadMateriaal();
  if (hadPhotos && tree_->Materiaal().CountFotoMateriaal(persoon->PersoonNr, ObjectSoort::Persoon) == 0)
    tree_->Matches().MarkeerVoorMatch(persoon->PersoonNr, kMatchReasonMaterial, false);
  const int count = static_cast<int>(persoon->GetAantalMateriaal());
  persoon->SetCurrentMateriaalIndex(index < count ? index : count - 1);
  host_.CommitAndRefresh(false, false, 1);
  RefreshMaterialWindow();
}

// ---- Other persons who share the file ------------------------------------------------------------

void PersoonMaterial::imgKoppelingenMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  auto* menu = controls_.linksMenu;
  if (!menu || !tree_) return;
  menu->Items()->Clear();
  for (uint32_t number : linkedPersons) {
    auto* item = new TMenuItem(menu);
    const PERSOON_REC person = tree_->Personen().GetPersoonRec(number);
    item->SetCaption(tree_->Teksten().GetPersoonTekst(person, true));
    item->Tag = static_cast<int>(number);
    item->OnClick = [this](TObject* sender) { MenuKoppelingenClick(sender); };
    menu->Items()->Add(item);
  }
  const TPoint at = Screen->CursorPos();
  menu->Popup(at.x, at.y);
}

void PersoonMaterial::MenuKoppelingenClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !persoon) return;
  GotoPersoonMateriaal(static_cast<uint32_t>(item->Tag), persoon->GetCurrentMateriaalId());
}

void PersoonMaterial::GotoPersoonMateriaal(uint32_t person, uint32_t material) {
  host_.GotoPersoon(person, true);
  if (!persoon || !controls_.pages) return;
  controls_.pages->SetActivePageIndex(0);
  for (uint32_t i = 0; i < persoon->GetAantalMateriaal(); ++i) {
    if (persoon->GetMateriaal(static_cast<int32_t>(i)).Number != material) continue;
    persoon->SetCurrentMateriaalIndex(static_cast<int32_t>(i));
    host_.CommitAndRefresh(false, false, 1);
    return;
  }
}

// ---- The picture -------------------------------------------------------------------------------

void PersoonMaterial::ShowFoto(const UnicodeString& name) {
  auto* foto = own_.picture;
  if (!foto) return;
  foto->OnDblClick = [this](TObject* sender) { FotoDblClick(sender); };
  foto->Picture().Clear();
  if (name.IsEmpty() || !tree_) return;
  const UnicodeString folder = MaterialFolder(*tree_);
  const UnicodeString path = MaterialLinks::FullPath(folder, name);
  try {
    if (!FileSystem::FileExists(path) || !StandardFolders::MayReadThrough(path, folder)) {
      ToonMelding(u"Het bestand " + name + u" staat niet in de map " + folder, path);
      return;
    }
    if (IsImageFile(path)) {
      foto->SetTransparent(false);
      foto->Picture().LoadFromFile(path);
    } else {
      foto->SetTransparent(true);
      foto->Picture() = FileIcon(path, true);
    }
  } catch (const std::exception& error) {
    Diag::SendError(u"TFrmPersoon::ShowFoto: " + UnicodeString::FromUtf8(error.what()));
    ToonMelding(u"De grafische module kan afbeelding " + name + u" niet tonen.", path);
  }
}

void PersoonMaterial::ToonMelding(const UnicodeString& logText, const UnicodeString& path) {
  Stamboom::Log(logText);
  if (auto* foto = own_.picture) {
    foto->Picture().Clear();
    foto->OnDblClick = nullptr;
  }
  if (auto* melding = own_.message) {
    melding->SetCaption(Tr(u"Kan bestand niet tonen:") + u"\r\n" + path);
    melding->SetVisible(true);
  }
}

UnicodeString PersoonMaterial::CurrentMaterialPath() const {
  if (!persoon || !tree_ || persoon->GetAantalMateriaal() == 0) return UnicodeString();
  const UnicodeString name = StoredName(persoon->GetCurrentMateriaal());
  return name.IsEmpty() ? name : MaterialLinks::FullPath(MaterialFolder(*tree_), name);
}

void PersoonMaterial::FotoDblClick(TObject*) {
  const TShiftState held = KeyState::Modifiers();
  if (held.Contains(ssShift) || held.Contains(ssCtrl)) return;
  const UnicodeString path = CurrentMaterialPath();
  if (path.IsEmpty() || !FileSystem::FileExists(path)) return;
  if (persoon->GetCurrentMateriaal().MediaKind == kImageKind && IsImageFile(path)) {
    auto* viewer = CreateForm<TFrmFotoViewer>(host_.PartOwner(), path, MaterialFolder(*tree_));
    viewer->SetCaption(path);
    viewer->Show();
    return;
  }
  // Material names come from the tree's data: only a document inside the material folder (in the user's own folders) opens.
  if (!Shell::OpenDocument(path, MaterialDocumentFolders(*tree_)))
    ShowError(Tr(u"Dit bestand wordt niet geopend: ") + path);
}

void PersoonMaterial::FotoClick(TObject*) {
  const TShiftState held = KeyState::Modifiers();
  if (!held.Contains(ssShift) && !held.Contains(ssCtrl)) return;
  const UnicodeString path = CurrentMaterialPath();
  if (path.IsEmpty()) return;
  if (held.Contains(ssShift)) {
    ShowInformation(path);
    return;
  }
  if (!Shell::OpenDocument(path, MaterialDocumentFolders(*tree_))) ShowError(Tr(u"Dit bestand wordt niet geopend: ") + path);
}

// ---- Navigation --------------------------------------------------------------------------------

void PersoonMaterial::ShowMaterialAt(int index) {
  if (!persoon) return;
  persoon->SetCurrentMateriaalIndex(index);
  host_.CommitAndRefresh(false, true, 1);
}

void PersoonMaterial::ButFotoStartClick(TObject*) {
  host_.CommitEditedField();
  if (persoon && persoon->GetMateriaalIndex() != 0) ShowMaterialAt(0);
}

void PersoonMaterial::ButFotoPrevClick(TObject*) {
  host_.CommitEditedField();
  if (persoon && persoon->GetMateriaalIndex() > 0) ShowMaterialAt(persoon->GetMateriaalIndex() - 1);
}

void PersoonMaterial::ButFotoNextClick(TObject*) {
  host_.CommitEditedField();
  if (persoon && persoon->GetMateriaalIndex() < static_cast<int>(persoon->GetAantalMateriaal()) - 1)
    ShowMaterialAt(persoon->GetMateriaalIndex() + 1);
}

void PersoonMaterial::ButFotoEndClick(TObject*) {
  host_.CommitEditedField();
  const int last = persoon ? static_cast<int>(persoon->GetAantalMateriaal()) - 1 : -1;
  if (persoon && last >= 0 && persoon->GetMateriaalIndex() != last) ShowMaterialAt(last);
}

void PersoonMaterial::TrackBarFotoChange(TObject*) {
  if (auto* slider = own_.slider) ShowMaterialAt(slider->Position());
}

// ---- Order -------------------------------------------------------------------------------------

void PersoonMaterial::ReorderMaterial(std::vector<uint32_t> (*operation)(std::vector<uint32_t>, int),
                                  int newIndex) {
  if (!persoon || !tree_ || persoon->GetAantalMateriaal() == 0) return;
  host_.CommitEditedField();
  const std::vector<ARCHIVE> entries = persoon->Materiaal;
  std::vector<uint32_t> orders;
  for (const ARCHIVE& entry : entries) orders.push_back(entry.Volgorde);
  const int index = persoon->GetMateriaalIndex();
  const std::vector<uint32_t> changed = operation(orders, index);
  if (changed == orders) return;
  // The current entry's link first, then the others in index order.
  std::vector<ARCHIVE_KOPPELING> links{
      PersonLink(persoon->PersoonNr, entries[static_cast<size_t>(index)], changed[static_cast<size_t>(index)])};
  for (size_t i = 0; i < entries.size(); ++i)
    if (static_cast<int>(i) != index && changed[i] != orders[i])
      links.push_back(PersonLink(persoon->PersoonNr, entries[i], changed[i]));
  tree_->Materiaal().ChangeLinks(links);
  persoon->ReloadMateriaal();
  ShowMaterialAt(newIndex < 0 ? static_cast<int>(persoon->GetAantalMateriaal()) - 1 : newIndex);
}

void PersoonMaterial::MitMatNaarvorenClick(TObject*) {
  if (persoon) ReorderMaterial(&MaterialLinks::Forward, persoon->GetMateriaalIndex() - 1);
}

void PersoonMaterial::MitMatNaarachterenClick(TObject*) {
  if (persoon) ReorderMaterial(&MaterialLinks::Backward, persoon->GetMateriaalIndex() + 1);
}

void PersoonMaterial::MitMatVooraanClick(TObject*) { ReorderMaterial(&MaterialLinks::ToFront, 0); }

void PersoonMaterial::MitMatAchteraanClick(TObject*) { ReorderMaterial(&MaterialLinks::ToBack, -1); }

// ---- Publish ------------------------------------------------------------------------------------

void PersoonMaterial::_PHOTPRIVClick(TObject* sender) {
  auto* box = own_.publish;
  if (ControlsBijwerken || !persoon || !tree_ || !box || persoon->GetAantalMateriaal() == 0 || materialLinking)
    return;
  if (ExclusiveAccess.load()) {
    SetPhotPrivStil(persoon->GetCurrentMateriaal().IsPublish());
    return;
  }
  const bool wanted = box->Checked();
  if (KeyState::Modifiers().Contains(ssShift)) {
    for (const ARCHIVE& entry : std::vector<ARCHIVE>(persoon->Materiaal)) ZetMateriaalPubliceren(entry.Number, wanted);
  } else {
    ZetMateriaalPubliceren(persoon->GetCurrentMateriaalId(), wanted);
  }
  persoon->ReloadMateriaal();
  RefreshSaveCommand();
  // The box's new value is now the stored one: no field commit may write it again.
  host_.MarkFieldStored(sender);
  RefreshMaterialWindow();
}

void PersoonMaterial::ZetMateriaalPubliceren(uint32_t material, bool publish) {
  tree_->Materiaal().SetLinkPublished(persoon->PersoonNr, ObjectSoort::Persoon, material, publish);
}

void PersoonMaterial::SetPhotPrivStil(bool value) {
  auto* box = own_.publish;
  if (!box) return;
  auto handler = std::move(box->OnClick);
  box->OnClick = nullptr;
  box->SetChecked(value);
  box->OnClick = std::move(handler);
}

// ---- The button row ------------------------------------------------------------------------------

void PersoonMaterial::WerkMateriaalKnoppenBij() {
  if (!persoon) return;
  const int count = static_cast<int>(persoon->GetAantalMateriaal());
  const int index = persoon->GetMateriaalIndex();
  const bool any = count > 0;
  if (auto* title = controls_.title; title && any) title->SetScrollBars(ssBoth);
  auto enable = [](TControl* control, bool on) {
    if (control) control->SetEnabled(on);
  };
  enable(own_.slider, any && count > 1);
  enable(own_.play, any);
  host_.SetCommandEnabled(u"MitMatNaarvoren", any && index != 0);
  host_.SetCommandEnabled(u"MitMatVooraan", any && index != 0);
  host_.SetCommandEnabled(u"MitMatNaarachteren", any && index != count - 1);
  host_.SetCommandEnabled(u"MitMatAchteraan", any && index != count - 1);
  host_.SetCommandEnabled(u"MitMatVerwijderen", any);
  const bool several = count >= 2;
  enable(own_.previous, several && index != 0);
  enable(own_.first, several && index != 0);
  enable(own_.next, several && index != count - 1);
  enable(own_.last, several && index != count - 1);
}

void PersoonMaterial::PnlKnoppenResize(TObject*) {
  // Made together by BuildMaterialPanel: none of them before it.
  if (!own_.buttons) return;
  TPanel* panel = own_.buttons;
  TLabel* counter = own_.linkCount;
  TControl* const links = own_.links;
  TControl* const slider = own_.slider;
  TControl* const label = own_.position;
  TControl* const publish = own_.publish;
  counter->SetCaption(IntToStr(static_cast<int64_t>(linkedPersons.size())));
  publish->SetWidth(std::max(kPublishWidth, PreferredWidth(*publish)));
  // The links image stands at the right end of the buttons' row.
  int x = panel->Width() - (links->Width() + 3);
  if (!linkedPersons.empty()) x -= TextWidth(counter->Font(), counter->Caption());
  links->SetLeft(x);
  counter->SetLeft(links->Left() + links->Width() - 3);
  counter->SetVisible(!linkedPersons.empty());
  own_.noLinks->SetLeft(x);

  TControl* const row[] = {own_.first, own_.previous, own_.play, own_.next, own_.last, publish};
  int buttonsWidth = 4 * kButtonGap;
  for (const TControl* control : row)
    if (control != publish) buttonsWidth += control->Width();
  const int width = buttonsWidth + kButtonGap + publish->Width();
  // Centred in the panel, and before the links image; in a pane too narrow for the whole row the
  // check box takes a row of its own below the buttons.
  const int room = x - kButtonGap - kRowMargin;
  const bool oneRow = width <= room;
  const int rowWidth = oneRow ? width : buttonsWidth;
  const int lastLeft = std::max(kRowMargin, kRowMargin + room - rowWidth);
  int left = std::clamp(panel->Width() / 2 - rowWidth / 2, kRowMargin, lastLeft);
  for (TControl* control : row) {
    if (control == publish && !oneRow) break;
    control->SetLeft(left);
    left += control->Width() + kButtonGap;
  }
  const TControl* last = own_.last;
  if (oneRow) {
    publish->SetTop(last->Top());
  } else {
    publish->SetLeft(own_.first->Left());
    publish->SetTop(last->Top() + last->Height() + 2);
  }
  // The slider takes its own row below them (narrowed to the pane), and the panel the height of all rows.
  const TControl* above = oneRow ? last : publish;
  slider->SetLeft(own_.first->Left());
  const int sliderRoom = panel->Width() - slider->Left() - label->Width() - 3 - kRowMargin;
  slider->SetWidth(std::clamp(sliderRoom, kLeastSliderWidth, kSliderWidth));
  label->SetLeft(slider->Left() + slider->Width() + 3);
  slider->SetTop(above->Top() + above->Height() + 2);
  label->SetTop(slider->Top() + (slider->Height() - label->Height()) / 2);
  const int height = slider->Top() + slider->Height() + 2;
  if (panel->Height() != height) panel->SetHeight(height);
}

void PersoonMaterial::ToonVorigGekoppeldBestandClick(TObject* sender) {
  ButFotoPrevClick(sender);
  host_.UpdatePersoonMenus();
}

void PersoonMaterial::ToonVolgendGekoppeldBestandClick(TObject* sender) {
  ButFotoNextClick(sender);
  host_.UpdatePersoonMenus();
}
