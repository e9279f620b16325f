/*
 * Drives TRegistry against the registry.ini file that backs it, checking both the answers of the
 * class and the exact bytes it leaves. Keys and values written through one object are read back
 * through a second one while the first still exists, so a change has to reach the file at once.
 * The fixture deletes that file before each test.
 */
#include "platform/runtime/Registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/StandardFolders.h"
#include "tests/support/TestSupport.h"

namespace {

std::string RegistryFile() { return StandardFolders::SettingsFolder().ToUtf8() + "/registry.ini"; }

const char16_t kOrvelinKey[] = u"\\Software\\Kolvinger\\Orvelin";
// Without a leading "\" this path is taken from the open key, so it is opened here on a fresh
// TRegistry, where no key is open yet.
const char16_t kBrowserKey[] = u"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// Every test starts from an empty registry, whatever ran before it in this process.
class Registry : public ::testing::Test {
 protected:
  // The result is ignored because the file may well not exist yet.
  void SetUp() override { std::remove(RegistryFile().c_str()); }
};

}  // namespace

TEST_F(Registry, KeysOpenOnlyWhenTheyExistOrMayBeCreated) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey(kOrvelinKey, false));
  EXPECT_EQ(reg.CurrentPath(), u"");
  ASSERT_TRUE(reg.OpenKey(kOrvelinKey, true));
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Kolvinger\\Orvelin");
  // Creating the key writes it at once, as a section of its own without values.
  EXPECT_EQ(testsupport::ReadBytes(RegistryFile()), "[HKCU\\Software\\Kolvinger\\Orvelin]\r\n");

  // The created key lasts; its parents exist through it, a sibling does not.
  TRegistry other;
  // Case and a closing "\" make no difference.
  EXPECT_TRUE(other.OpenKey(u"\\SOFTWARE\\kolvinger\\orvelin\\", false));
  EXPECT_TRUE(other.OpenKey(u"\\Software\\Kolvinger", false));
  // Names are compared by whole parts: "Kolving" begins the name of an existing key but is not one
  // itself.
  EXPECT_FALSE(other.OpenKey(u"\\Software\\Kolving", false));
  EXPECT_EQ(other.CurrentPath(), u"Software\\Kolvinger");  // a failed open keeps the open key
  // A path without a leading "\" lies below the open key.
  EXPECT_TRUE(other.OpenKey(u"Orvelin", false));
  EXPECT_EQ(other.CurrentPath(), u"Software\\Kolvinger\\Orvelin");
  // With no key open, the path below starts at the root again; its doubled "\" counts as one.
  other.CloseKey();
  EXPECT_TRUE(other.OpenKey(u"Software\\\\Kolvinger\\Orvelin", false));
}

TEST_F(Registry, ValuesKeepTheirType) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kBrowserKey, true));
  reg.WriteInteger(u"Orvelin.exe", 11001);
  reg.WriteInteger(u"Negative", -2);
  ASSERT_TRUE(reg.OpenKey(kOrvelinKey, true));
  reg.WriteString(u"Language", u"  Français");

  TRegistry again;
  ASSERT_TRUE(again.OpenKey(kBrowserKey, false));
  EXPECT_EQ(again.ReadInteger(u"orvelin.EXE"), 11001);
  EXPECT_EQ(again.ReadInteger(u"Negative"), -2);
  EXPECT_THROW(again.ReadString(u"Orvelin.exe"), Exception);
  // A missing integer throws, while a missing string reads as empty. Callers that need to tell a
  // missing string from an empty one have ValueExists.
  EXPECT_THROW(again.ReadInteger(u"Missing"), Exception);
  EXPECT_EQ(again.ReadString(u"Missing"), u"");
  ASSERT_TRUE(again.OpenKey(kOrvelinKey, false));
  EXPECT_EQ(again.ReadString(u"LANGUAGE"), u"  Français");
  EXPECT_THROW(again.ReadInteger(u"Language"), Exception);
  EXPECT_TRUE(again.ValueExists(u"language"));
  EXPECT_TRUE(again.DeleteValue(u"Language"));
  EXPECT_FALSE(again.DeleteValue(u"Language"));
  EXPECT_FALSE(again.ValueExists(u"Language"));
  EXPECT_TRUE(again.OpenKey(kOrvelinKey, false));  // a key without values stays

  // Integers are stored as eight hexadecimal digits: 11001 is 2AF9, and -2 is FFFFFFFE in two's
  // complement. The emptied key keeps its section line, which is why it can still be opened.
  EXPECT_EQ(testsupport::ReadBytes(RegistryFile()),
            "[HKCU\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION]\r\n"
            "Orvelin.exe=dword:00002AF9\r\nNegative=dword:FFFFFFFE\r\n"
            "[HKCU\\Software\\Kolvinger\\Orvelin]\r\n");
}

TEST_F(Registry, HandWrittenLinesReadAsText) {
  // Lines may end in a bare line feed, and a dword may have fewer than eight digits; it is still
  // hexadecimal, so 10 reads as 16.
  testsupport::WriteBytes(RegistryFile(), "[HKCU\\Software\\Kolvinger\\Orvelin]\nLanguage=Engels\nMode=dword:10\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kOrvelinKey, false));
  EXPECT_EQ(reg.ReadString(u"Language"), u"Engels");
  EXPECT_EQ(reg.ReadInteger(u"Mode"), 16);
}
