// The older binary configuration file, read once to carry its values over into the preferences
// and the layout. Nothing writes this format. Offsets count from the start of the file; numbers are
// little-endian; texts are Windows-1252 and end at their first zero byte or at the end of their field.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Registry.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"

namespace nsProgrammaSettings {

namespace {

using namespace nsOrvelinSettings;

// What the reads of the file cover: 24 bytes not read, the recent tree, the sort kind and the
// settings block; the last 4 bytes are not read.
constexpr size_t kReadLength = 10896;
constexpr char16_t kLanguageKey[] = u"\\Software\\Kolvinger\\Orvelin";

class LegacyBytes {
 public:
  explicit LegacyBytes(std::string_view bytes) : bytes_(bytes) {}

  uint8_t Byte(size_t offset) const { return static_cast<uint8_t>(bytes_[offset]); }
  bool Bit(size_t offset, int bit) const { return (Byte(offset) >> bit) & 1; }
  int Int32(size_t offset) const {
    const uint32_t v = Byte(offset) | Byte(offset + 1) << 8 | Byte(offset + 2) << 16 | uint32_t{Byte(offset + 3)} << 24;
    return static_cast<int>(v);
  }
  UnicodeString Text(size_t offset, size_t size) const {
    const std::string_view field = bytes_.substr(offset, size);
    return CodePage::FromCp1252(field.substr(0, field.find('\0')));
  }

  // One flags byte: entry b receives bit b; null entries are bits that are not read.
  void Bits(size_t offset, std::initializer_list<bool*> targets) const {
    int bit = 0;
    for (bool* target : targets) {
      if (target) *target = Bit(offset, bit);
      ++bit;
    }
  }
  void Ints(size_t offset, std::initializer_list<int*> targets) const {
    for (int* target : targets) {
      *target = Int32(offset);
      offset += 4;
    }
  }
  void Bools(size_t offset, std::initializer_list<bool*> targets) const {
    for (bool* target : targets) *target = Byte(offset++) != 0;
  }
  void Texts(size_t offset, size_t size, std::initializer_list<UnicodeString*> targets) const {
    for (UnicodeString* target : targets) {
      *target = Text(offset, size);
      offset += size;
    }
  }
  template <size_t N>
  void IntArray(size_t offset, std::array<int, N>& target) const {
    for (size_t i = 0; i < N; ++i) target[i] = Int32(offset + 4 * i);
  }

 private:
  std::string_view bytes_;
};

void ApplyReportFlags(const LegacyBytes& b) {
  PreferencesReportSection& r = PreferencesReport;
  PreferencesReportTextSection& x = PreferencesReportText;
  PreferencesScreenSection& s = PreferencesScreen;
  PreferencesScreenMainSection& m = PreferencesScreenMain;
  b.Bits(288, {nullptr, nullptr, nullptr, nullptr, nullptr, &r.NumberingConsecutive, &r.NumberingSub, &r.NumberingRomain});
  b.Bits(289, {&r.LineMale, &r.LineFemale, &x.PublishNotePerson, &x.PublishNoteBirth, &x.PublishNoteMarriage,
               &x.PublishNoteDeath, &x.PublishChildren, &x.PublishSource});
  b.Bits(290, {&x.PublishImage, &r.GenerationLimit, &m.ShowHint});
  b.Bits(296, {&m.ShowReliability, &x.PublishReligion, &x.PublishOccupation, &x.PublishAddress, &x.PublishAdditional,
               &m.ShowGender, &x.PublishWitness, &Relationship.AutomaticCalculation});
  b.Bits(297, {nullptr, &r.PublishCode, &s.ShowTabNote, &s.ShowTabFile, &s.ShowTabFact, &s.ShowTabTodo, &s.ShowListNote,
               &s.ShowListFile});
  b.Bits(298, {&s.ShowListFact, &s.ShowListTodo, &s.ShowPersonNote, &s.ShowPersonFile, &s.ShowPersonFact,
               &s.ShowPersonTodo, nullptr, &r.PublishIndex});
  b.Bits(299, {&x.NameOfDay, &x.NameOfMonth, nullptr, &PreferencesBackup.BackupOnExit});
  b.Bits(6869, {nullptr, nullptr, nullptr, nullptr, nullptr, &PreferencesMain.CheckForUpdates, &r.Gendex});
  PreferencesOnlineServicesMyHeritageSection& h = PreferencesOnlineServicesMyHeritage;
  b.Bits(6870, {nullptr, nullptr, &h.MatchesPending, &h.MatchesConfirmed, &h.MatchesRejected});
  MainScreenSettings& w = MainScreen;
  b.Bits(7408, {&w.ToolBarFileVisible, &w.ToolBarExtraVisible, &w.ToolBarPersonVisible, &w.ToolBarGotoVisible,
                &w.ToolBarScreenVisible, &w.ToolBarReportVisible, &w.ToolBarFamilyVisible, &w.ToolBarHelpVisible});
  b.Bits(7409, {nullptr, nullptr, nullptr, nullptr, &PreferencesBackup.Files, &PreferencesBackup.Reindex});
  b.Bits(7410, {&x.DescendentsGeneration, &x.DescendentsBranch, &Screens.Visible, &Screens.Pin, &x.PublishSingleImage,
                nullptr, &ReportDialog.ShowDetails, &Main.BigFont});
  b.Bits(7411, {nullptr, nullptr, &PersonsList.LockSort, &Main.NotAutoComplete});
  b.Bits(9948, {&x.PublishLordship, &x.PublishFunction, &x.PublishEducation, &x.PublishDecoration, &x.PublishPredicate,
                &x.PublishTitle, &x.PublishMention, &x.PublishNotePublish});
}

void ApplyGedcomFlags(const LegacyBytes& b) {
  PreferencesGedcomSection& g = PreferencesGedcom;
  b.Bits(9949, {&g.ExportFactAddress, &g.ExportFactOccupation, &g.ExportFactFunction, &g.ExportFactLordship,
                &g.ExportFactDecoration, &g.ExportFactEducation, &g.ExportFactPredicate, &g.ExportFactReligion});
  b.Bits(9950, {&g.ExportFactTitle, &g.ExportFactMention, &g.ExportFactAdditional, &g.ExportSecretText, &g.ExportSource,
                &g.ExportCode, &g.ExportWitness, &g.ExportChild});
  b.Bits(9951, {&g.ExportImage, &g.ExportNotePublish, &g.ExportNoteBirth, &g.ExportNoteDeath, &g.ExportNotePerson,
                &g.ExportNoteRelation, &g.ExportNonStandardTags});
  PreferencesReportSection& r = PreferencesReport;
  b.Bits(9952, {nullptr, nullptr, &r.PresentToPast, &r.PastToPresent, &r.PublishReliability,
                &PreferencesReportText.PublishImagePartner, &GroupSelection.Relationship, &MainScreen.ToolBarSearchVisible});
  PreferencesReportGraphicSection& q = PreferencesReportGraphic;
  b.Bits(9953, {&PreferencesScreenMain.ShowRelationshipWithoutDescription, &q.PublishPedigreeNumber, &q.PublishPedigreeRepeat,
                &q.PublishRegisteredAncestors, nullptr, nullptr, nullptr, &q.PublishDescendantDateAndPlace});
  b.Bits(9954, {&g.ImageOne, &g.ImagePublic, &g.ImageCopy, &g.UseSpfx, &PreferencesOnlineServicesMyHeritage.MyHeritageOffline});
  b.Bits(9955, {nullptr, &PreferencesOnlineServices.PrivacyFilter});

  // Four flags of which the last one set decides; none set keeps the preference.
  struct CharacterSetFlag {
    size_t offset;
    int bit;
    int value;
  };
  for (const CharacterSetFlag& f : {CharacterSetFlag{9952, 1, 0}, {9952, 0, 1}, {9951, 7, 2}, {9953, 6, 3}}) {
    if (b.Bit(f.offset, f.bit)) g.CharacterSet = f.value;
  }
  // Bits 6 to 8 of the 16-bit word at 9954, a signed three-bit number.
  const int type = ((b.Byte(9954) | b.Byte(9955) << 8) >> 6) & 7;
  PreferencesOnlineServicesMyHeritage.Type = type >= 4 ? type - 8 : type;
}

void ApplyNumbers(const LegacyBytes& b) {
  PreferencesScreenSection& s = PreferencesScreen;
  b.Ints(292, {&PreferencesReport.GenerationAmount});
  b.Ints(564, {&PreferencesScreenCalendar.BornAfter});
  b.Ints(572, {&PreferencesScreenCalendar.DiedAfter});
  b.Ints(576, {&s.ColorStandard});
  b.Ints(588, {&s.ColorAncestors, &s.ColorDescendants, &s.ColorTreeRoot});
  b.IntArray(1132, PersonsList.ColumnVWidth);
  b.IntArray(1212, PersonsList.ColumnOrder);
  b.IntArray(1372, PersonsList.ColumnWidth);
  b.Ints(6736, {&PreferencesReport.FontSize});
  MainScreenSettings& m = MainScreen;
  b.Ints(6880, {&m.MaterialWidth, &m.PanelCenterWidth, &m.ToolBarFileLeft, &m.ToolBarFileTop, &m.ToolBarGoToLeft,
                &m.ToolBarGoToTop, &m.ToolBarFamilyLeft, &m.ToolBarFamilyTop, &m.ToolBarReportLeft, &m.ToolBarReportTop});
  b.Ints(7180, {&PreferencesReportText.ImageWidth, &PreferencesReportText.ImageHeight, &PreferencesReportGraphic.ImageWidth});
  b.IntArray(7196, PersonsList.ColumnSort);
  b.Ints(7280, {&m.ScreenTop, &m.ScreenLeft, &m.ScreenHeight, &m.ScreenWidth, &PersonsList.ScreenTop, &PersonsList.ScreenLeft,
                &PersonsList.ScreenHeight, &PersonsList.ScreenWidth, &ImageViewer.ScreenTop, &ImageViewer.ScreenLeft,
                &ImageViewer.ScreenWidth, &ImageViewer.ScreenHeight, &TextViewer.ScreenTop, &TextViewer.ScreenLeft,
                &TextViewer.ScreenWidth, &TextViewer.ScreenHeight});
  b.Ints(7360, {&Maintenance.ScreenTop, &Maintenance.ScreenLeft, &Maintenance.ScreenWidth, &Maintenance.ScreenHeight,
                &Screens.ScreenTop, &Screens.ScreenLeft, &Screens.ScreenWidth, &Screens.ScreenHeight, &Calendar.ScreenTop,
                &Calendar.ScreenLeft, &Calendar.ScreenWidth, &Calendar.ScreenHeight});
  b.Ints(7452, {&PreferencesBackup.BackupMaximum});
  b.Ints(7476, {&Check.ScreenTop, &Check.ScreenLeft, &Check.ScreenHeight, &Check.ScreenWidth});
  b.Ints(7492, {&Note.ScreenTop, &Note.ScreenLeft, &Note.ScreenHeight, &Note.ScreenWidth});
  b.Ints(9452, {&Check.AgeLimit});
  b.Ints(9460, {&PreferencesReportText.CheckDeathAge});
  b.Ints(9724, {&Connect.ScreenTop, &Connect.ScreenLeft, &Connect.ScreenWidth, &Connect.ScreenHeight});
  b.Ints(9740, {&s.ColorSelection, &s.ColorFrame, &s.ColorSecondary});
  b.Ints(9756, {&s.ColorPrimary});
  PreferencesPrivacySection& p = PreferencesPrivacy;
  b.Ints(9764, {&p.YearsAfterBirth, &p.YearsAfterRelation, &p.YearsAfterDeath});
  b.Ints(9856, {&Relationship.ScreenTop, &Relationship.ScreenLeft, &Relationship.ScreenWidth, &Relationship.ScreenHeight,
                &Relationship.SplitHorizontal, &Relationship.SplitVertical});
  b.Ints(9888, {&Group.ScreenTop, &Group.ScreenLeft, &Group.ScreenHeight, &Group.ScreenWidth});
  b.Ints(9924, {&ReportScreen.ScreenTop, &ReportScreen.ScreenLeft, &ReportScreen.ScreenWidth, &ReportScreen.ScreenHeight,
                &ReportScreen.SplitHorizontal, &m.RelationshipWidth});
  b.Ints(9956, {&GroupSelection.RelationshipGenerations});
  b.Ints(9960, {&m.ToolBarSearchLeft, &m.ToolBarSearchTop, &m.RelationshipLeftColumnWidth, &m.RelationshipRightColumnWidth,
                &m.ChronologyColumnWidth, &m.FactColumn0Width, &m.FactColumn1Width});
  b.Ints(10008, {&Plugin.ScreenTop, &Plugin.ScreenLeft, &Plugin.ScreenHeight, &Plugin.ScreenWidth});
  PreferencesReportGraphicSection& g = PreferencesReportGraphic;
  b.Ints(10544, {&g.ColorMale, &g.ColorFemale, &g.ColorUnknown, &g.AncestorsGenerations, &g.DescendantGenerations});
  m.FactColumn2Width = m.FactColumn3Width = b.Int32(10572) / 2;  // rounded toward zero
  b.Ints(10576, {&Maintenance.ListWidth, &Maintenance.ColumnWidthList, &Maintenance.ColumnWidthResult});
  b.Ints(10608, {&Help.ScreenTop, &Help.ScreenLeft, &Help.ScreenHeight, &Help.ScreenWidth});
  PreferencesOnlineServicesMyHeritageSection& h = PreferencesOnlineServicesMyHeritage;
  b.Ints(10888, {&h.MinimalConfidence, &h.MyHeritageError});

  b.Ints(284, {&PersonsList.Sort});
  MainScreen.TabMarriage = static_cast<int8_t>(b.Byte(8928));
  MainScreen.TabRegistration = static_cast<int8_t>(b.Byte(8929));
  MainScreen.TabLivingTogether = static_cast<int8_t>(b.Byte(8930));
}

void ApplyBoolBytes(const LegacyBytes& b) {
  PreferencesScreenMainSection& m = PreferencesScreenMain;
  PreferencesReportTextSection& x = PreferencesReportText;
  PreferencesPrivacySection& p = PreferencesPrivacy;
  GroupSelectionSettings& g = GroupSelection;
  b.Bools(1452, {&m.ShowBaptismAndBurialDate});
  b.Bools(9456, {&x.CheckDeath});
  b.Bools(9720, {&m.ChronologyVisible, &m.AutomaticTab});
  b.Bools(9760, {&PreferencesScreen.ColorIncludeLists});
  b.Bools(9776, {&p.Active, &p.PublishNothing, &p.PublishName, &p.PublishText});
  b.Bools(9845, {&x.PublishSecretText});
  b.Bools(9904, {&g.Person, &g.Ancestor, &g.AncestorAndDescendant, &g.Descendant, &g.PartnerParent, &g.Parent, &g.Sibling,
                 &g.Partner, &g.Child, &g.ChildPartner, &g.ChildPartnerParent, &g.SiblingPartner, &g.SiblingParentPartner});
  b.Bools(9988, {&m.ShowImages, &m.ShowNote, &g.Witness, &g.Connections});
  b.Bools(10564, {&PreferencesReportGraphic.PublishGender, &g.Lineage, &g.Matrilineal, &g.Genealogy, &g.DescendantFemale});
  b.Bools(10588, {&x.PedigreeRepeat});
}

void ApplyTexts(const LegacyBytes& b) {
  PreferencesReportPathSection& r = PreferencesReportPath;
  b.Texts(24, 260, {&Recent});
  b.Texts(1453, 260, {&Path.GedcomImport, &Path.GedcomExport, &r.Report});
  b.Texts(2493, 260, {&Path.FileNew, &Path.FileOpen});
  for (int i = 0; i < kFileHistoryCount; ++i) b.Texts(3533 + 260 * i, 260, {&FileHistory[i]});
  b.Texts(6672, 64, {&PreferencesReport.Font});
  for (int i = 0; i < 4; ++i) b.Texts(6740 + 32 * i, 32, {&PreferencesReport.ReliabilityText[i]});
  b.Texts(6920, 260, {&PreferencesBackup.BackupFolder});
  PreferencesUserSection& u = PreferencesUser;
  b.Texts(7508, 64, {&u.Name, &u.Street, &u.Zip, &u.Place, &u.County, &u.Land, &u.Telephone, &u.Fax, &u.Email, &u.WWW});
  b.Texts(8148, 260, {&r.TextAncestor, &r.TextTreeRoot, &r.TextDecendant});
  b.Texts(8932, 260, {&r.ReportAndPlugin, &Path.Translation});
  b.Texts(9464, 256, {&PreferencesReportText.CheckDeathText});
  b.Texts(9780, 65, {&PreferencesPrivacy.TextToPublish});
  b.Texts(10024, 260, {&r.GraphicAncestor, &r.GraphicDecendant});
}

// The interface language that older versions kept in the registry; "nederlands" when there is none.
UnicodeString LanguageFromRegistry() {
  try {
    TRegistry registry;
    // Opened without creating it: a key made here would have no language and answer an empty name.
    if (!registry.OpenKey(kLanguageKey, false)) return u"nederlands";
    return registry.ReadString(u"Language").LowerCase();
  } catch (const Exception&) {
    return u"nederlands";  // a value of another type
  }
}

void SetFixedValues() {
  PreferencesOnlineServices.UseOnlineServices = false;
  PreferencesOnlineServices.UseMyHeritage = false;
  MainScreen.PanelLeftWidth = 185;
  MainScreen.PanelLeftHeight = 900;
  PreferencesReport.IECompatibilityMode = 7;
  PreferencesMain.FontSize = 12;
  PreferencesGedcom.ExportSecretTextWithoutMarks = false;
  static_cast<WindowGeometry&>(Material) = static_cast<const WindowGeometry&>(PersonsList);
  MaterialList.ColumnOrder = {3, 4, 2, 1, 5, 6, 0, 7};
  MaterialList.ColumnSort[0] = 4;
  MaterialList.ColumnSort[1] = 0;
  System.Dk = 0;
  ProfileIni = u"Orvelin.ini";
  MainScreen.ToolBarHelpLeft = MainScreen.ToolBarSearchLeft + 24;
  MainScreen.ToolBarHelpTop = 2;
}

}  // namespace

void ApplyLegacyConfig(const std::string& bytes) {
  if (bytes.size() < kReadLength) throw Exception(u"Kan Orvelin.cfg niet lezen");
  const LegacyBytes b(bytes);
  ApplyTexts(b);
  ApplyNumbers(b);
  ApplyBoolBytes(b);
  ApplyReportFlags(b);
  ApplyGedcomFlags(b);
  Language = LanguageFromRegistry();
  SetFixedValues();
}

void ReadLegacyConfig() { ApplyLegacyConfig(FileSystem::ReadFileBytes(LegacyConfigFile())); }

}  // namespace nsProgrammaSettings
