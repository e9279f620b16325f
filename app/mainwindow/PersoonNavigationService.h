#pragma once
// What other parts of the main window ask of the relations and navigation part: the relatives'
// menus and their items' going, the reference person brought up to date and the unlinking of a
// parent and child.
#include <cstdint>

#include "platform/widgets/Component.h"

class PERSOON_RELATIE;
class TMenuItem;
class TPopupMenu;
struct PEREL;

class PersoonNavigationService {
 public:
  virtual void GotoOudersClick(TObject* sender) = 0;
  virtual void GotoPartnerClick(TObject* sender) = 0;
  virtual void GotoKindClick(TObject* sender) = 0;
  virtual void GotoGezinClick(TObject* sender) = 0;
  virtual void VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list,
                                const TNotifyEvent& click, int kind, int filter) = 0;
  virtual void VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list,
                                 const TNotifyEvent& click, int kind, int filter) = 0;
  virtual void UpdateReferentiePersoon() = 0;
  // One step back or forward through the history of persons shown.
  virtual void StepHistory(bool back) = 0;
  // The hints of the bookmark tabs and the status bar, in the current language.
  virtual void UpdateHints() = 0;
  // Unlinks a parent and child, after asking (the partner position -1 for none; a preset answer
  // 0 asks).
  virtual void UnlinkOuderKind(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link,
                               int presetAnswer) = 0;

 protected:
  ~PersoonNavigationService() = default;
};
