#pragma once
// The check run over the persons of the person list: the plausibility check of every displayed
// person, the duplicate test of neighbours in name order, and the three database passes (the
// relation codes of each person's parents, relation codes shared by two couples, person numbers
// used twice). Every finding becomes a row of the check result list and a line of the program log.
//
// The run knows no window: the wizard gives it a step callback (the progress bar and the message
// pump, called once per counted step) and a running flag that the steps may clear to cancel.
// User-interface thread only: the person and parents passes read the tree on threads of their own,
// and every finding, log line and step comes from the calling thread, in the list's order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class ControlePersonen;
class Stamboom;
struct PERSOON_REC;

// One row of the check result list. `Tekst` holds CR LF separated lines: the description of
// `Persoon1` when it is not 0, that of `Persoon2` when it is not 0, then the finding lines.
struct CONTROLE_REGEL {
  uint32_t Persoon1 = 0;
  uint32_t Persoon2 = 0;  // 0 = none
  uint32_t Persoon2Gekozen = 0;  // 1 when the pointer last picked the second person's line
  UnicodeString Tekst;
};

class ControleRun {
 public:
  using Stap = std::function<void()>;

  // Results of ControleerOuders.
  enum OudersFout : int {
    OudersGoed = 0,           // consistent, or fewer than two biological parents
    OudersCodesVerschillen = 1,
    OudersZonderRelatie = 2,  // the parents have no partner relation with that code
    OudersTeVeel = 3,
  };

  // The tree is not owned; `stap` may be empty.
  explicit ControleRun(Stamboom& tree, Stap stap = nullptr);

  // The counted steps of a run with the current options: every displayed person, and with
  // `Database` the relation index and the displayed persons once more. The internal-number pass is
  // not counted.
  uint32_t Stappen() const;

  // Every pass the check options switch on, in their order, while `bezig` stays set; the
  // internal-number pass runs to its end whatever `bezig` says. The person list's sort columns are
  // put back and the list sorted again afterwards, also when a pass throws.
  void Voer(const bool& bezig);

  // The passes one by one. Each walks a snapshot of the displayed persons' numbers: a person
  // marked deceased on the way may move in the list.
  void PersoonPass(const bool& bezig, bool dubbel);
  void OudersPass(const bool& bezig);
  void RelatiecodePass(const bool& bezig);
  void InternNummerPass();
  // The comparison of the internal-number pass over persons in list order: neighbours with one
  // number are reported together.
  void InternNummers(const std::vector<const PERSOON_REC*>& personen);

  const std::vector<CONTROLE_REGEL>& Regels() const { return regels_; }
  std::vector<CONTROLE_REGEL> NeemRegels() { return std::move(regels_); }
  bool Gevonden() const { return !regels_.empty(); }

  // Whether the person's parent links of that qualifier agree with each other.
  static int ControleerOuders(Stamboom& tree, uint32_t persoon, int32_t kwalificatie);
  // The translated text of a result of ControleerOuders; empty for OudersGoed and unknown codes.
  static UnicodeString OudersFoutTekst(int fout);

 private:
  // What the person pass found at one place of the list: the person's findings and those of the
  // duplicate test with the next person.
  struct PersoonUitkomst {
    UnicodeString Tekst;
    UnicodeString Dubbel;
  };
  // What the parents pass found for one person: whether the parents disagree, and its text.
  struct OudersUitkomst {
    bool Fout = false;
    UnicodeString Tekst;
  };
  // The passes over the list take it in rounds of this many persons per thread: the threads do
  // their parts of a round, and this thread takes the results in the list's order, counting a
  // step for each person, before the next round starts.
  static constexpr size_t kPerDraad = 4096;
  static constexpr unsigned kMaxDraden = 8;
  static unsigned Draden(size_t personen);
  static PersoonUitkomst ControleerOpPlek(ControlePersonen& controle, const std::vector<uint32_t>& nummers, size_t i,
                                          bool dubbel);
  // Does `werk` at every place below `aantal` and hands each result to `neem` on this thread, in
  // order, while `bezig` stays set; with one thread place by place.
  template <typename Uitkomst>
  void InRondes(size_t aantal, unsigned draden, const bool& bezig, const std::function<Uitkomst(size_t)>& werk,
                const std::function<void(size_t, const Uitkomst&)>& neem);
  // The places of one round, divided over the threads.
  template <typename Uitkomst>
  static std::vector<Uitkomst> Verdeel(size_t begin, size_t end, unsigned draden,
                                       const std::function<Uitkomst(size_t)>& werk);
  // Takes a person's findings; their log lines wait for SchrijfLog, which writes them at once.
  void Neem(const std::vector<uint32_t>& nummers, size_t i, const PersoonUitkomst& uit);
  void SchrijfLog();

  std::vector<uint32_t> ViewNummers() const;
  void Voeg(uint32_t persoon1, uint32_t persoon2, const UnicodeString& tekst);
  void Tel() const {
    if (stap_) stap_();
  }
  UnicodeString PersoonDeel(uint32_t persoon) const;

  Stamboom& tree_;
  Stap stap_;
  std::vector<CONTROLE_REGEL> regels_;
  std::vector<UnicodeString> log_;
};
