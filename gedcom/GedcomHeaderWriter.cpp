// The HEAD record of an exported GEDCOM file and the submitter record it points to, made of the
// user's own data in the program settings, and the trailer.
#include <initializer_list>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomHeaderWriter.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ProgramInfo.h"

using GedcomTags::kLine;
using GedcomTags::kPart;

namespace {

constexpr const char16_t* kMaker = u"Orvelin";
// Used both for the header's SUBM pointer and for the record it points to, so the two cannot drift
// apart.
constexpr const char16_t* kSubmitter = u"@U1@";

// Major and minor of the build's version ("7.0.0" gives "7.0"); "-" when there is none.
UnicodeString VersionText() {
  const UnicodeString number = ProgramInfo::VersionNumberText();
  const int first = number.Pos(u".");
  if (number.IsEmpty()) return u"-";
  if (first == 0) return number;
  // Positions count from 1 and 0 means not found. In "7.0.0" the second dot is at 4, so the first
  // 3 characters are kept; "7.0" has no second dot and stays whole.
  const int second = number.Pos(u".", first + 1);
  return second == 0 ? number : number.SubString(1, second - 1);
}

UnicodeString TwoDigits(int value) { return IntToStrPadded(value, u'0', 2); }

// Indexed by the CharacterSet setting: 3 and 4 share a name, as do 5 and 6. A value outside 0 to 6
// gives the empty name, and the header then has no CHAR line.
const UnicodeString& CharacterSetName(int characterSet) {
  static const UnicodeString kNames[] = {u"ASCII", u"ANSEL", u"ANSI", u"UTF-8", u"UTF-8", u"UNICODE", u"UNICODE"};
  static const UnicodeString kNone;
  return characterSet >= 0 && characterSet <= 6 ? kNames[characterSet] : kNone;
}

}  // namespace

void GedcomHeaderWriter::WriteHeader() {
  // Read once, so that the date and the time below belong to the same moment.
  const Clock::DateTime now = Clock::Now();
  x_.WriteLine(0, kLine<0, ttHEAD>);
  x_.WriteLine(1, kLine<1, ttSOUR, u" ORVELIN">);
  x_.WriteLine(2, kLine<2, ttVERS, u" "> + VersionText(), true);
  x_.WriteLine(2, kLine<2, ttNAME, u" Orvelin">);
  x_.WriteLine(2, UnicodeString(kLine<2, ttCORP, u" ">) + kMaker);
  x_.WriteLine(3, kLine<3, ttADDR, u" "> + ProgramInfo::WebSiteAddress());
  x_.DateWriter().WriteDate(1, PackedDate(now.Day, now.Month, now.Year).GetValue());
  // TIME is at level 2 and so hangs under the DATE just written at level 1; a line between them
  // could take it away from that date.
  x_.WriteLine(
      2, kLine<2, ttTIME, u" "> + TwoDigits(now.Hour) + u":" + TwoDigits(now.Minute) + u":" + TwoDigits(now.Second));
  // A pointer to a submitter record: strict readers refuse a name in its place.
  x_.WriteLine(1, UnicodeString(kLine<1, ttSUBM, u" ">) + kSubmitter);
  x_.WriteLine(1, kLine<1, ttGEDC>);
  x_.WriteLine(2, kLine<2, ttVERS, u" 5.5">);
  x_.WriteLine(2, kLine<2, ttFORM, u" LINEAGE-LINKED">);
  const UnicodeString& characterSet = CharacterSetName(x_.Settings.CharacterSet);
  if (!characterSet.IsEmpty()) x_.WriteLine(1, kLine<1, ttCHAR, u" "> + characterSet);
  // This starts a new level 0 record, so every line of the header has to be written before it.
  WriteSubmitter();
}

void GedcomHeaderWriter::WriteSubmitter() {
  const nsOrvelinSettings::PreferencesUserSection& user = nsOrvelinSettings::PreferencesUser;
  x_.WriteLine(0, UnicodeString(u"0 ") + kSubmitter + kPart<ttSUBM, u" ">);
  x_.WriteLine(1, kLine<1, ttNAME, u" "> + (user.Name.IsEmpty() ? UnicodeString(u"Unknown") : user.Name), true);
  UnicodeString place = user.Zip;
  if (!place.IsEmpty() && !user.Place.IsEmpty()) place += u' ';
  place += user.Place;
  bool first = true;
  // The first line that is not empty becomes ADDR and the later ones its CONT lines. Without a
  // street, the zip and place open the address and the county continues it; with all four empty
  // there is no ADDR at all.
  for (const UnicodeString& line : {user.Street, place, user.County, user.Land}) {
    if (line.IsEmpty()) continue;
    x_.WriteLine(first ? 1 : 2, (first ? kLine<1, ttADDR, u" "> : kLine<2, ttCONT, u" ">) + line, true);
    first = false;
  }
  if (!user.Telephone.IsEmpty()) x_.WriteLine(1, kLine<1, ttPHON, u" "> + user.Telephone, true);
  // The tags from here on are the non-standard ones, so a standard line added below this return
  // would be lost when the setting is off.
  if (!x_.Settings.ExportNonStandardTags) return;
  if (!user.Fax.IsEmpty()) x_.WriteLine(1, kLine<1, tt_FAX, u" "> + user.Fax, true);
  if (!user.Email.IsEmpty()) x_.WriteLine(1, kLine<1, tt_EMAI, u" "> + user.Email, true);
  if (!user.WWW.IsEmpty()) x_.WriteLine(1, kLine<1, tt_WWW, u" "> + user.WWW, true);
}
void GedcomHeaderWriter::WriteTrailer() { x_.WriteLine(0, kLine<0, ttTRLR>); }
