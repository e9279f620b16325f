#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "platform/runtime/StringList.h"
#include "plugins/Plugin.h"

namespace {

TStringList Lines(std::initializer_list<const char16_t*> texts) {
  TStringList lines;
  for (const char16_t* t : texts) lines.Add(t);
  return lines;
}

TEST(Plugin, DefaultsOfANewRecord) {
  const Plugin p(u"Naam", u"/map/");
  EXPECT_EQ(p.GetPluginName(), u"Naam");
  EXPECT_EQ(p.GetFolderRef(), u"/map/");
  EXPECT_EQ(p.GetType(), Plugin::PlugIn);
  EXPECT_TRUE(p.GetVersionUnknown());
  EXPECT_FALSE(p.GetCheckAutoUpdate());
  EXPECT_TRUE(p.GetVersion() == OrvVersion(0, 0, 0, 0));
  EXPECT_TRUE(p.GetOrvelinVersion() == OrvVersion::Running());
}

TEST(Plugin, ReadsTheKeys) {
  Plugin p(u"", u"");
  const TStringList lines = Lines({u" Version = 2.1", u"author=Some Author", u"download=https://h/x?a=b=c",
                                   u"Extra text", u"CHECKAUTOUPDATE=TRUE", u"pluginname=Kaart",
                                   u"currentversion=2.2", u"orvelinversion=", u"info=https://h/i",
                                   u"versionfile=https://h/v"});
  ASSERT_TRUE(p.ReadDescription(&lines));
  EXPECT_EQ(p.GetVersion().GetShortText(), u"2.1");
  EXPECT_FALSE(p.GetVersion().GetBetaFlag());
  EXPECT_EQ(p.GetAuthor(), u"Some Author");
  EXPECT_EQ(p.GetDownload(), u"https://h/x?a=b=c");
  EXPECT_TRUE(p.GetCheckAutoUpdate());
  EXPECT_EQ(p.GetPluginName(), u"Kaart");
  EXPECT_EQ(p.GetCurrentVersion().GetShortText(), u"2.2");
  // An empty needed version is met by every program.
  EXPECT_TRUE(p.GetOrvelinVersion() == OrvVersion(0, 0, 0, 0));
  EXPECT_EQ(p.GetInfo(), u"https://h/i");
  EXPECT_EQ(p.GetVersionFile(), u"https://h/v");

  // The flag is assigned on every occurrence.
  const TStringList again = Lines({u"checkautoupdate=yes"});
  ASSERT_TRUE(p.ReadDescription(&again));
  EXPECT_FALSE(p.GetCheckAutoUpdate());
}

TEST(Plugin, RejectsAFirstLineWithoutAKey) {
  for (const char16_t* first : {u"", u"; comment", u"Extra text", u"colour=red"}) {
    Plugin p(u"Oud", u"");
    const TStringList lines = Lines({first, u"pluginname=Nieuw"});
    EXPECT_FALSE(p.ReadDescription(&lines)) << UnicodeString(first).ToUtf8();
    EXPECT_EQ(p.GetPluginName(), u"Oud");
  }
  Plugin p(u"", u"");
  const TStringList none;
  EXPECT_FALSE(p.ReadDescription(&none));
  EXPECT_FALSE(p.ReadDescription(nullptr));
}

TEST(Plugin, AVersionFileChangesOnlyItsKeys) {
  Plugin p(u"Kaart", u"/plug/Kaart/");
  p.SetVersion(u"1.0");
  p.SetAuthor(u"A");
  const TStringList file = Lines({u"currentversion=1.4", u"download=https://h/k.zip"});
  ASSERT_TRUE(p.ReadDescription(&file));
  EXPECT_EQ(p.GetPluginName(), u"Kaart");
  EXPECT_EQ(p.GetFolderRef(), u"/plug/Kaart/");
  EXPECT_EQ(p.GetVersion().GetShortText(), u"1");
  EXPECT_EQ(p.GetAuthor(), u"A");
  EXPECT_EQ(p.GetCurrentVersion().GetShortText(), u"1.4");
}

TEST(Plugin, ABadVersionStopsAtItsLine) {
  Plugin p(u"", u"");
  const TStringList lines = Lines({u"author=A", u"version=1.x", u"pluginname=B"});
  EXPECT_THROW(p.ReadDescription(&lines), EConvertError);
  EXPECT_EQ(p.GetAuthor(), u"A");
  EXPECT_EQ(p.GetPluginName(), u"");
}

}  // namespace
