/*
 * Runs the checks over the displayed persons and gathers the findings as rows in regels_. Voer
 * runs the person pass and, with the Database option, the parents, relation code and internal
 * number passes. The first two go through InRondes: threads only compute results, and the calling
 * thread takes them in list order, so regels_, log_ and the step callback need no lock. The other
 * two run on the calling thread alone. Sort columns are program-wide settings, so they are saved
 * before the first change.
 */
#include "checks/ControleRun.h"

#include <algorithm>
#include <exception>
#include <map>
#include <thread>
#include <utility>

#include "checks/ControlePersonen.h"
#include "checks/ControleRegels.h"
#include "core/sFrmLog.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"


namespace {

// The person-list columns (plus one, as the sort table holds them) that the passes sort by.
constexpr int kAchternaam = 2;
constexpr int kVoornaam = 3;
constexpr int kGeborenGedoopt = 5;
constexpr int kPlaatsGeborenGedoopt = 6;
constexpr int kInternNummer = 16;

// Places without a key must be 0, or columns of the earlier sort would stay behind the new keys.
// at() throws when there are more keys than places.
void ZetSortering(Stamboom& tree, std::initializer_list<int> keys) {
  auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
  columns.fill(0);
  size_t k = 0;
  for (int key : keys) columns.at(k++) = key;
  tree.Personen().SortPersonenLijst();
}

// Puts the user's sort columns back and sorts the list again when it goes, also after a throw.
class SorteringTerug {
 public:
  // The columns are copied here, so the object has to exist before the first ZetSortering of a
  // run; made later, it would save the run's own keys as the user's.
  SorteringTerug(Stamboom& tree, bool actief)
      : tree_(tree), actief_(actief), bewaard_(nsProgrammaSettings::PersonsList.ColumnSort) {}
  ~SorteringTerug() {
    if (!actief_) return;
    nsProgrammaSettings::PersonsList.ColumnSort = bewaard_;
    tree_.Personen().SortPersonenLijst();
  }
  SorteringTerug(const SorteringTerug&) = delete;
  SorteringTerug& operator=(const SorteringTerug&) = delete;

 private:
  Stamboom& tree_;
  bool actief_;
  decltype(nsProgrammaSettings::PersonsList.ColumnSort) bewaard_;
};

UnicodeString Nr(uint32_t n) { return IntToStr(static_cast<int64_t>(n)); }

}  // namespace

ControleRun::ControleRun(Stamboom& tree, Stap stap) : tree_(tree), stap_(std::move(stap)) {}

// With 100 displayed persons and 250 index entries this gives 100 without Database and 100 + 250 +
// 100 = 450 with it.
uint32_t ControleRun::Stappen() const {
  const uint32_t n = tree_.Personen().List().CountView();
  if (!nsProgrammaSettings::Check.Database) return n;
  return n + tree_.Relaties().Links().Count() + n;
}

// `bezig` is a reference because the step callback can clear it during a pass; the passes that
// take it read it again before each place.
void ControleRun::Voer(const bool& bezig) {
  const nsProgrammaSettings::CheckSettings& o = nsProgrammaSettings::Check;
  const SorteringTerug terug(tree_, o.Double || o.Database);
  // Persons with equal names and birth data become neighbours.
  if (o.Double) ZetSortering(tree_, {kAchternaam, kVoornaam, kGeborenGedoopt, kPlaatsGeborenGedoopt});
  PersoonPass(bezig, o.Double);
  if (!o.Database) return;
  OudersPass(bezig);
  RelatiecodePass(bezig);
  InternNummerPass();
}

std::vector<uint32_t> ControleRun::ViewNummers() const {
  const objPersonenLijst& lijst = tree_.Personen().List();
  std::vector<uint32_t> nummers;
  nummers.reserve(lijst.CountView());
  for (uint32_t i = 0; i < lijst.CountView(); ++i) nummers.push_back(lijst.GetViewItem(i)->Number);
  return nummers;
}

void ControleRun::Voeg(uint32_t persoon1, uint32_t persoon2, const UnicodeString& tekst) {
  regels_.push_back({persoon1, persoon2, 0, tekst});
}

// The last place has no next person: three numbers give the pairs 0-1 and 1-2.
ControleRun::PersoonUitkomst ControleRun::ControleerOpPlek(ControlePersonen& controle, const std::vector<uint32_t>& nummers,
                                                          size_t i, bool dubbel) {
  PersoonUitkomst uit;
  uit.Tekst = controle.ControleerPersoon(nummers[i]);
  if (dubbel && i + 1 < nummers.size()) uit.Dubbel = controle.ControleerDubbel(nummers[i], nummers[i + 1]);
  return uit;
}

// `neem` may change the run's members because it is called on the calling thread; `werk` may not.
// A cleared `bezig` drops results not yet taken, even when already worked out.
template <typename Uitkomst>
void ControleRun::InRondes(size_t aantal, unsigned draden, const bool& bezig, const std::function<Uitkomst(size_t)>& werk,
                           const std::function<void(size_t, const Uitkomst&)>& neem) {
  if (draden == 1) {
    // The log lines go out place by place: the work at the next place may log too.
    for (size_t i = 0; i < aantal && bezig; ++i) {
      neem(i, werk(i));
      SchrijfLog();
    }
    return;
  }
  // With 100000 places and 8 threads a round holds 8 * 4096 = 32768, so the rounds end at 32768,
  // 65536, 98304 and 100000. A round once started is worked out in full.
  for (size_t begin = 0; begin < aantal && bezig;) {
    const size_t end = std::min(aantal, begin + size_t{draden} * kPerDraad);
    const std::vector<Uitkomst> ronde = Verdeel(begin, end, draden, werk);
    for (size_t i = begin; i < end && bezig; ++i) neem(i, ronde[i - begin]);
    SchrijfLog();
    begin = end;
  }
}

void ControleRun::PersoonPass(const bool& bezig, bool dubbel) {
  const std::vector<uint32_t> nummers = ViewNummers();
  // Marking a person deceased writes to the tree: that run stays on this thread alone.
  const unsigned draden = nsProgrammaSettings::Check.Mark ? 1u : Draden(nummers.size());
  InRondes<PersoonUitkomst>(
      nummers.size(), draden, bezig,
      [&](size_t i) {
        ControlePersonen controle(&tree_);
        return ControleerOpPlek(controle, nummers, i, dubbel);
      },
      [&](size_t i, const PersoonUitkomst& uit) { Neem(nummers, i, uit); });
}

void ControleRun::Neem(const std::vector<uint32_t>& nummers, size_t i, const PersoonUitkomst& uit) {
  Tel();
  const uint32_t p = nummers[i];
  if (!uit.Tekst.IsEmpty()) {
    log_.push_back(u"Controle persoon [" + Nr(p) + u"]: " + uit.Tekst);
    Voeg(p, 0, uit.Tekst);
  }
  if (uit.Dubbel.IsEmpty()) return;
  // In range, because ControleerOpPlek fills Dubbel only where a next place exists.
  const uint32_t q = nummers[i + 1];
  log_.push_back(u"Controle persoon [" + Nr(p) + u"] en [" + Nr(q) + u"]: " + uit.Dubbel);
  Voeg(p, q, uit.Dubbel);
}

void ControleRun::SchrijfLog() {
  FrmLog->WriteLines(log_);
  log_.clear();
}

// One thread for each started block of kPerDraad: 4096 persons give 1, 4097 ask for 2, 40000 ask
// for 10 and get at most 8. An empty list gives 1, so Verdeel does not divide by zero.
unsigned ControleRun::Draden(size_t personen) {
  // hardware_concurrency may return 0, and clamp needs an upper bound that is not below 1.
  const unsigned kernen = std::max(1u, std::thread::hardware_concurrency());
  const size_t nodig = (personen + kPerDraad - 1) / kPerDraad;
  return static_cast<unsigned>(std::clamp<size_t>(nodig, 1, std::min(kernen, kMaxDraden)));
}

template <typename Uitkomst>
std::vector<Uitkomst> ControleRun::Verdeel(size_t begin, size_t end, unsigned draden,
                                           const std::function<Uitkomst(size_t)>& werk) {
  // All slots exist before the threads start and each thread writes to its own, so no lock is
  // needed.
  std::vector<Uitkomst> uit(end - begin);
  // The workers read the tree as this thread would: with its privacy decision.
  const bool filter = nsOrvelin::ThreadPrivacy.Find().value_or(true);
  std::vector<std::exception_ptr> fouten(draden);
  std::vector<std::thread> werkers;
  // Rounded up, so the last threads may get less or nothing: 10 places over 4 threads become 3, 3,
  // 3 and 1; 9 over 8 need only five threads.
  const size_t deel = (end - begin + draden - 1) / draden;
  for (unsigned d = 0; d < draden; ++d) {
    const size_t van = begin + d * deel;
    const size_t tot = std::min(end, van + deel);
    if (van >= tot) break;
    werkers.emplace_back([&, d, van, tot] {
      // An exception that leaves a thread's function ends the program, so it is kept in this
      // thread's own slot.
      try {
        const nsOrvelin::ThreadPrivacyScope privacy(filter);
        for (size_t i = van; i < tot; ++i) uit[i - begin] = werk(i);
      } catch (...) {
        fouten[d] = std::current_exception();
      }
    });
  }
  // Join before any rethrow: the threads use locals of this method, and destroying a joinable
  // std::thread ends the program.
  for (std::thread& werker : werkers) werker.join();
  for (const std::exception_ptr& fout : fouten) {
    if (fout) std::rethrow_exception(fout);
  }
  return uit;
}

// Compares the codes of the first two parents, then looks for the second among the first one's
// partners. Parents 12 and 15 with code 7 on both links pass only if 12 has partner 15 under code
// 7.
int ControleRun::ControleerOuders(Stamboom& tree, uint32_t persoon, int32_t kwalificatie) {
  PERSOON_RELATIE ouders;
  tree.Relaties().GetOuders(persoon, ouders, kwalificatie);
  if (ouders.Count() < 2) return OudersGoed;
  if (kwalificatie == 0 && ouders.Count() > 2) return OudersTeVeel;
  const uint32_t code = ouders[0].Relatie.HuwelijkId;
  if (ouders[1].Relatie.HuwelijkId != code) return OudersCodesVerschillen;
  const uint32_t tweede = ouders[1].Persoon.Number;
  PERSOON_RELATIE partners;
  tree.Relaties().GetPerelLijst(ouders[0].Persoon.Number, RelatieType::Partner, 0, partners);
  for (const PEREL& partner : partners) {
    if (partner.Relatie.HuwelijkId == code && partner.Persoon.Number == tweede) return OudersGoed;
  }
  return OudersZonderRelatie;
}

UnicodeString ControleRun::OudersFoutTekst(int fout) {
  switch (fout) {
    case OudersCodesVerschillen: return Tr(u"Relatiecodes met ouders inconsistent");
    case OudersZonderRelatie: return Tr(u"Relatiecode tussen de ouders inconsistent");
    case OudersTeVeel: return Tr(u"Te veel biologische ouders");
    default: return UnicodeString();
  }
}

void ControleRun::OudersPass(const bool& bezig) {
  const std::vector<uint32_t> nummers = ViewNummers();
  InRondes<OudersUitkomst>(
      nummers.size(), Draden(nummers.size()), bezig,
      [&](size_t i) {
        const uint32_t p = nummers[i];
        const int fout = ControleerOuders(tree_, p, RelatieSoort::Biologisch);
        if (fout == OudersGoed) return OudersUitkomst();
        const PERSOON_REC persoon = tree_.Personen().GetPersoonRec(p);
        if (persoon.Number == 0) return OudersUitkomst{true, UnicodeString()};
        return OudersUitkomst{true, controle::PersoonTekst(tree_, persoon) + u"\r\n" + OudersFoutTekst(fout)};
      },
      [&](size_t i, const OudersUitkomst& uit) {
        Tel();
        if (!uit.Fout) return;
        const uint32_t p = nummers[i];
        log_.push_back(u"Controle persoon [" + Nr(p) + u"] " + uit.Tekst);
        // The person's number, not its slot in the person file: the row must lead to the person.
        Voeg(p, 0, uit.Tekst);
      });
}

// Gives a line for an unknown person too, because the result window takes the first lines of a row
// as those of its persons, in order.
UnicodeString ControleRun::PersoonDeel(uint32_t persoon) const {
  const PERSOON_REC record = tree_.Personen().GetPersoonRec(persoon);
  if (record.Number == 0) return Tr(u"Persoon onbekend") + u" " + Nr(persoon) + u"\r\n";
  return controle::PersoonTekst(tree_, record) + u"\r\n";
}

// Later couples are compared with the first one stored for their code. With code 7 on 1-2, 2-1 and
// 1-3, the second is the same couple seen from the other side; the third gives two rows, one for
// each couple.
void ControleRun::RelatiecodePass(const bool& bezig) {
  // The couple first seen with each relation code.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> paren;
  const IndexFile<RELATIE_IDX>& index = tree_.Relaties().Links();
  for (uint32_t j = 0; j < index.Count() && bezig; ++j) {
    Tel();
    const RELATIE_IDX e = *index[j];
    // A partner link without a relation record shares no relation with anyone.
    if (e.Type != RelatieType::Partner || e.HuwelijkId == 0) continue;
    const auto [plek, nieuw] = paren.try_emplace(e.HuwelijkId, e.Persoon, e.Verwant);
    if (nieuw) continue;
    const auto [a, b] = plek->second;
    if ((e.Persoon == a && e.Verwant == b) || (e.Persoon == b && e.Verwant == a)) continue;
    UnicodeString bevinding = Tr(u"Relatiecode niet uniek");
    if (DebugLogging) bevinding += u" (" + Nr(e.HuwelijkId) + u")";
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{e.Persoon, e.Verwant}}) {
      Stamboom::Log(u"Controle persoon [" + Nr(x) + u"] en [" + Nr(y) + u"]: relatiecode niet uniek");
      Voeg(x, y, PersoonDeel(x) + PersoonDeel(y) + bevinding);
    }
  }
}

void ControleRun::InternNummerPass() {
  // Sort before gathering the pointers: it makes equal numbers neighbours, and the vector keeps
  // the order of that moment.
  ZetSortering(tree_, {kInternNummer});
  const objPersonenLijst& lijst = tree_.Personen().List();
  std::vector<const PERSOON_REC*> personen;
  personen.reserve(lijst.CountView());
  for (uint32_t i = 0; i < lijst.CountView(); ++i) personen.push_back(lijst.GetViewItem(i));
  InternNummers(personen);
}

void ControleRun::InternNummers(const std::vector<const PERSOON_REC*>& personen) {
  // An empty list or a single person compares nothing. Three records with one number give two
  // rows, one for each neighbouring pair.
  for (size_t i = 1; i < personen.size(); ++i) {
    Tel();
    // The records come from the list positions: a lookup by the shared number finds one of them.
    const PERSOON_REC& deze = *personen[i];
    const PERSOON_REC& vorige = *personen[i - 1];
    if (deze.Number != vorige.Number) continue;
    const UnicodeString m = Nr(deze.Number);
    Stamboom::Log(u"Controle persoon [" + m + u"] en [" + m + u"]: intern nummer niet uniek");
    UnicodeString tekst = controle::PersoonTekst(tree_, deze) + u"\r\n" +
                          controle::PersoonTekst(tree_, vorige) + u"\r\n" + Tr(u"Intern nummer niet uniek") +
                          u": " + m;
    if (DebugLogging) tekst += u". Records# " + Nr(deze.RecordNr) + u" en " + Nr(vorige.RecordNr);
    Voeg(deze.Number, deze.Number, tekst);
  }
}
