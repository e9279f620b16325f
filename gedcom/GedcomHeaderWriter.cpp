// The HEAD record of an exported GEDCOM file and the submitter record it points to, made of the
// user's own data in the program settings, and the trailer.
#include <initializer_list>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomHeaderWriter.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ProgramInfo.h"

namespace {

constexpr const char16_t* kMaker = u"Orvelin";
constexpr const char16_t* kSubmitter = u"@U1@";

// Major and minor of the build's version ("7.0.0" gives "7.0"); "-" when there is none.
UnicodeString VersionText() {
  const UnicodeString number = ProgramInfo::VersionNumberText();
  const int first = number.Pos(u".");
  if (number.IsEmpty()) return u"-";
  if (first == 0) return number;
  const int second = number.Pos(u".", first + 1);
  return second == 0 ? number : number.SubString(1, second - 1);
}

UnicodeString TwoDigits(int value) { return IntToStrPadded(value, u'0', 2); }

const UnicodeString& CharacterSetName(int characterSet) {
  static const UnicodeString kNames[] = {u"ASCII", u"ANSEL", u"ANSI", u"UTF-8", u"UTF-8", u"UNICODE", u"UNICODE"};
  static const UnicodeString kNone;
  return characterSet >= 0 && characterSet <= 6 ? kNames[characterSet] : kNone;
}

}  // namespace

void GedcomHeaderWriter::WriteHeader() {
  const Clock::DateTime now = Clock::Now();
  x_.WriteLine(0, u"0 HEAD");
  x_.WriteLine(1, u"1 SOUR ORVELIN");
  x_.WriteLine(2, u"2 VERS " + VersionText(), true);
  x_.WriteLine(2, u"2 NAME Orvelin");
  x_.WriteLine(2, UnicodeString(u"2 CORP ") + kMaker);
  x_.WriteLine(3, u"3 ADDR " + ProgramInfo::WebSiteAddress());
  x_.DateWriter().WriteDate(1, PackedDate(now.Day, now.Month, now.Year).GetValue());
  x_.WriteLine(2, u"2 TIME " + TwoDigits(now.Hour) + u":" + TwoDigits(now.Minute) + u":" + TwoDigits(now.Second));
  // A pointer to a submitter record: strict readers refuse a name in its place.
  x_.WriteLine(1, UnicodeString(u"1 SUBM ") + kSubmitter);
  x_.WriteLine(1, u"1 GEDC");
  x_.WriteLine(2, u"2 VERS 5.5");
  x_.WriteLine(2, u"2 FORM LINEAGE-LINKED");
  const UnicodeString& characterSet = CharacterSetName(x_.Settings.CharacterSet);
  if (!characterSet.IsEmpty()) x_.WriteLine(1, u"1 CHAR " + characterSet);
  WriteSubmitter();
}

void GedcomHeaderWriter::WriteSubmitter() {
  const nsOrvelinSettings::PreferencesUserSection& user = nsOrvelinSettings::PreferencesUser;
  x_.WriteLine(0, UnicodeString(u"0 ") + kSubmitter + u" SUBM");
  x_.WriteLine(1, u"1 NAME " + (user.Name.IsEmpty() ? UnicodeString(u"Unknown") : user.Name), true);
  UnicodeString place = user.Zip;
  if (!place.IsEmpty() && !user.Place.IsEmpty()) place += u' ';
  place += user.Place;
  bool first = true;
  for (const UnicodeString& line : {user.Street, place, user.County, user.Land}) {
    if (line.IsEmpty()) continue;
    x_.WriteLine(first ? 1 : 2, (first ? u"1 ADDR " : u"2 CONT ") + line, true);
    first = false;
  }
  if (!user.Telephone.IsEmpty()) x_.WriteLine(1, u"1 PHON " + user.Telephone, true);
  if (!x_.Settings.ExportNonStandardTags) return;
  if (!user.Fax.IsEmpty()) x_.WriteLine(1, u"1 _FAX " + user.Fax, true);
  if (!user.Email.IsEmpty()) x_.WriteLine(1, u"1 _EMAI " + user.Email, true);
  if (!user.WWW.IsEmpty()) x_.WriteLine(1, u"1 _WWW " + user.WWW, true);
}
void GedcomHeaderWriter::WriteTrailer() { x_.WriteLine(0, u"0 TRLR"); }
