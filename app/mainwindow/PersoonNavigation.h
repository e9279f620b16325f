#pragma once
// The main window's relations and navigation: linking and unlinking parents and children and the
// certainty of links, the reference person, the history of persons shown, and the moves to
// relatives, through the person list, to the summary card and to the window list.
#include <cstdint>

#include "app/mainwindow/PersoonPart.h"

class PersoonNavigation : public PersoonPart {
 public:
  using PersoonPart::PersoonPart;

  // Back (or forward) through the persons visited: the current person goes on the other history.
  void StepHistory(bool back);
  void ButPrevOudClick(TObject* sender);
  void ButNextClick(TObject* sender);
  void ActGotoVorigePersoonExecute(TObject* sender);
  void ActGotoVolgendePersoonExecute(TObject* sender);
  void ActGotoVaderExecute(TObject* sender);
  void ActGotoMoederExecute(TObject* sender);
  void MenuVensterSamenvattingClick(TObject* sender);
  void Venster1Click(TObject* sender);
  void MenuVensterPersonenlijstClick(TObject* sender);
  void UnlinkOuderKind(uint32_t parent, int partnerPosition, uint32_t child, const struct PEREL& link,
                       int presetAnswer);
  void PartnerZekerClick(TObject* sender);
  void KindZekerClick(TObject* sender);
  void OuderZekerClick(TObject* sender);
  void MaakReferentiePersoon(const struct PERSOON_REC& record);
  void UpdateReferentiePersoon();
  void MenuPersoonMaakReferentiepersoonClick(TObject* sender);
  void MenuStamboomReferentieOpheffenClick(TObject* sender);
  void ButHomeOldClick(TObject* sender);
  void ForgetPersoon(const struct PERSOON_REC& record);
  void pupReferentiePopup(TObject* sender);
  void GotoOudersClick(TObject* sender);
  void GotoGezinClick(TObject* sender);
  void GotoPartnerClick(TObject* sender);
  void GotoKindClick(TObject* sender);
  // The relatives buttons: 'V' the first parent not female, 'M' the first female one, 'P' the
  // first partner, 'K' the first child, 'G' the next of the family (after the last the first).
  void GotoRelative(char which);
  uint32_t RelativeOfButton(char which) const;
  void ButGotoVaderClick(TObject* sender);
  void ButGotoMoederClick(TObject* sender);
  void ButGotoPartnerClick(TObject* sender);
  void ButGotoKindClick(TObject* sender);
  void ButGotoGezinClick(TObject* sender);
  void ConnectRelationsHandlers();
  // The hints of the bookmark bar and the status bar.
  void UpdateHints();
  void dpGezinResize(TObject* sender);

 private:
  void ChangeParentChildLink(const struct PEREL& entry, uint8_t parentSex, int tag);
  void AfterReferenceChange();
  void GotoRelativeAt(const class PERSOON_RELATIE& list, int index);
};
