/*
 * Checks environment variables and the program's path and arguments, which are UTF-8 on the
 * system's side and UnicodeString on the program's. StoreArguments has to run before Arguments can
 * return them.
 */
#include "platform/runtime/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/Exception.h"

TEST(Environment, VariablesRoundTripAsUtf8) {
  Environment::SetVariable(u"ORVELIN_TEST_VALUE", u"Één € ✓");
  EXPECT_EQ(Environment::GetVariable(u"ORVELIN_TEST_VALUE"), u"Één € ✓");
  EXPECT_STREQ(std::getenv("ORVELIN_TEST_VALUE"), "\xC3\x89\xC3\xA9n \xE2\x82\xAC \xE2\x9C\x93");
  Environment::SetVariable(u"ORVELIN_TEST_VALUE", u"");
  // An empty value keeps the variable defined: getenv gives an empty string here, not null.
  EXPECT_STREQ(std::getenv("ORVELIN_TEST_VALUE"), "");
  EXPECT_EQ(Environment::GetVariable(u"ORVELIN_TEST_NEVER_SET"), u"");
  // The environment holds entries of the form name=value, so a name cannot contain the equals
  // sign.
  for (const char16_t* bad : {u"", u"A=B"}) {
    EXPECT_THROW(Environment::SetVariable(bad, u"x"), Exception);
  }
}

TEST(Environment, ProgramPathAndArguments) {
  const UnicodeString path = Environment::ExecutablePath();
  EXPECT_TRUE(path.StartsWith(u"/"));
  EXPECT_TRUE(path.EndsWith(u"/test_platform_runtime")) << path;

  const char* argv[] = {"/usr/bin/orvelin", "/home/a/Stamboom één.ged", "", nullptr};
  // The count leaves out the closing null, and the empty third argument is kept.
  Environment::StoreArguments(3, argv);
  const std::vector<UnicodeString> expected = {u"/usr/bin/orvelin", u"/home/a/Stamboom één.ged", u""};
  EXPECT_EQ(Environment::Arguments(), expected);
}
