#pragma once
// The tags that set up and steer a run rather than read the tree: the dialogs a template shows,
// the user's preferences and the run's surroundings, and the meta tags with the template-for block.
#include <cstdint>

#include "reports/engine/Sjab.h"

class DialogTags {
 public:
  explicit DialogTags(Sjab& sjab) : sjab_(sjab) {}
  int Evaluate(int32_t code, extendedFile& in, UnicodeString& text, int& number, int& kind, const environment& env,
               int& count, Parms& parms);

 private:
  int DialogAnswer(extendedFile& in, UnicodeString& text, int& number, int& kind, DSet* dialog, int& count,
                   Parms& parms);
  Sjab& sjab_;
};

class PreferenceTags {
 public:
  explicit PreferenceTags(Sjab& sjab) : sjab_(sjab) {}
  // Whether the code is a preference, environment or date-part tag.
  static bool Covers(int32_t code);
  int Evaluate(int32_t code, extendedFile& in, UnicodeString& text, unsigned& date, int& number, unsigned& time,
               int& kind, const environment& env, int& count, Parms& parms, bool& escape, int depth);

 private:
  Sjab& sjab_;
};

class MetaTags {
 public:
  explicit MetaTags(Sjab& sjab) : sjab_(sjab) {}
  int Evaluate(int32_t code, extendedFile& in, UnicodeString& text, const environment& env, int& count, Parms& parms);
  // The template-for block: its configuration, then its body over the selected persons.
  int SjabFor(extendedFile& in, const environment& env, Parms& parms);

 private:
  void MetaPath(extendedFile& in, const environment& env, int count, const Parms& parms);
  Sjab& sjab_;
};
