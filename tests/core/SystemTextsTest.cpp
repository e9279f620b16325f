// The file layer's English error texts inside a shown message become Dutch, the file's name kept.
#include <gtest/gtest.h>

#include <string>

#include "core/SystemTexts.h"

namespace {

TEST(SystemTexts, TheFileLayersTextsAreGivenInDutchWithTheFileName) {
  const struct {
    const char* english;
    const char* dutch;
  } cases[] = {
      {"Kan recordinformatie niet schrijven naar Plaats\r\n/w/t_pl.qvf: Cannot write file \"/w/t_pl.qvf\". No space "
       "left on device",
       "Kan recordinformatie niet schrijven naar Plaats\r\n/w/t_pl.qvf: Kan bestand \"/w/t_pl.qvf\" niet schrijven: "
       "Onvoldoende schijfruimte"},
      {"Cannot open file \"/w/t_sp.qvf\". Permission denied", "Kan bestand \"/w/t_sp.qvf\" niet openen: Geen toegang"},
      {"Cannot create file \"/w/a b.qvf\". Read-only file system",
       "Kan bestand \"/w/a b.qvf\" niet maken: Alleen-lezen bestandssysteem"},
      {"Cannot rename file /w/save-commit: Permission denied", "Kan bestand /w/save-commit niet hernoemen: Geen toegang"},
      {"Cannot sync folder /w: Input/output error", "Kan map /w niet vastleggen: Lees- of schrijffout van het apparaat"},
      // A reason alone, as some messages give it after their own text.
      {"Kan /w/x.zip niet schrijven: Disk quota exceeded", "Kan /w/x.zip niet schrijven: Onvoldoende schijfruimte"},
      // Nothing of the system's: unchanged, also a verb or reason the table does not know.
      {"De stamboom is opgeslagen.", "De stamboom is opgeslagen."},
      {"Cannot open file \"/w/x\". Some other reason", "Cannot open file \"/w/x\". Some other reason"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DutchSystemTexts(UnicodeString::FromUtf8(c.english)).ToUtf8(), c.dutch) << c.english;
  }
}

// A failed write names its cause so that the person can act on it.
TEST(SystemTexts, AFailedWriteSaysTheDiskIsFullOrTheFolderTakesNoFile) {
  const struct {
    const char* reason;
    const char* text;
  } cases[] = {
      {"Cannot write file \"/w/t.ini~\". No space left on device", "Kan /w/t.ini niet schrijven: De schijf is vol"},
      {"Disk quota exceeded", "Kan /w/t.ini niet schrijven: De schijf is vol"},
      {"Cannot create file \"/w/t.ini~\". Permission denied",
       "Kan /w/t.ini niet schrijven: Geen schrijfrechten in de map /w/"},
      {"Read-only file system", "Kan /w/t.ini niet schrijven: Geen schrijfrechten in de map /w/"},
      {"Cannot write file \"/w/t.ini~\". Input/output error",
       "Kan /w/t.ini niet schrijven: Kan bestand \"/w/t.ini~\" niet schrijven: Lees- of schrijffout van het apparaat"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFailureText(u"/w/t.ini", UnicodeString::FromUtf8(c.reason)).ToUtf8(), c.text) << c.reason;
  }
}

}  // namespace
