#pragma once
// What other parts of the main window ask of the bookmarks: their captions filled again, a
// forgotten person's bookmark removed, the current person bookmarked, a history item chosen.
#include <cstdint>

class TObject;

class PersoonBladwijzersService {
 public:
  virtual void FillBladwijzerCaptions() = 0;
  virtual void RemoveBladwijzer(uint32_t person) = 0;
  // "Bladwijzer toevoegen" for the current person (Ctrl+T).
  virtual void MenuPersoonMaakTabClick(TObject* sender) = 0;
  // A history menu item chosen: its tag names the person.
  virtual void MitTabPersoon1Click(TObject* sender) = 0;

 protected:
  ~PersoonBladwijzersService() = default;
};
