// The kinship tags (the kinship code between two persons and its civil and canonical degree), the
// inquiry marks with their descriptions, and the permission and exclusion marks.
#include "kinship/Relation.h"
#include "reports/engine/TagFamilies.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"

namespace {

// The nearest kinship is looked for within this many generations.
constexpr uint32_t kKinshipGenerations = 6;

// Decided on the record as stored, never on a masked copy.
bool MayBePublished(Stamboom& tree, uint32_t number) {
  const PERSOON_REC* stored = tree.Personen().FindPersoonInLijst(number);
  if (!stored) return false;
  PERSOON_REC copy = *stored;
  return tree.Publicatie().IsPubliceerbaar(copy, false);
}

}  // namespace

int KinshipTags::Evaluate(TagCall& call) {
  const PersoonData* data = call.env.person;
  const auto mark = [&](bool value) {
    call.number = value ? 1 : 0;
    call.kind = KindNumber;
    return EvalValue;
  };
  const auto flag = [&](PersoonFlag which) { return mark(data && data->Persoon.GetFlag(which)); };
  switch (call.code) {
    case TagCode(u"_KINCODE"):
    case TagCode(u"_KINSDEGRCIVI"):
    case TagCode(u"_KINSDEGRCANO"): break;
    case TagCode(u"_INQU"): {
      if (!data) return mark(false);
      const PERSOON_REC& p = data->Persoon;
      return mark(p.GetFlag(PersoonFlag::ResearchBirth) || p.GetFlag(PersoonFlag::ResearchRelations) ||
                  p.GetFlag(PersoonFlag::ResearchChildren) || p.GetFlag(PersoonFlag::ResearchDeath) ||
                  p.GetFlag(PersoonFlag::Research1) || p.GetFlag(PersoonFlag::Research2) ||
                  p.GetFlag(PersoonFlag::Research3) || p.ResearchCategory1 != 0 || p.ResearchCategory2 != 0 ||
                  p.ResearchCategory3 != 0);
    }
    case TagCode(u"_INQUBIRT"): return flag(PersoonFlag::ResearchBirth);
    case TagCode(u"_INQURELA"): return flag(PersoonFlag::ResearchRelations);
    case TagCode(u"_INQUCHIL"): return flag(PersoonFlag::ResearchChildren);
    case TagCode(u"_INQUDEAT"): return flag(PersoonFlag::ResearchDeath);
    case TagCode(u"_INQUVAR1"): return flag(PersoonFlag::Research1);
    case TagCode(u"_INQUVAR2"): return flag(PersoonFlag::Research2);
    case TagCode(u"_INQUVAR3"): return flag(PersoonFlag::Research3);
    case TagCode(u"_INQUVAR1CAT"):
      if (data) call.text = sjab_.FieldText(orvfUitzoeken, data->Persoon.ResearchCategory1);
      return EvalValue;
    case TagCode(u"_INQUVAR2CAT"):
      if (data) call.text = sjab_.FieldText(orvfUitzoeken, data->Persoon.ResearchCategory2);
      return EvalValue;
    case TagCode(u"_INQUVAR3CAT"):
      if (data) call.text = sjab_.FieldText(orvfUitzoeken, data->Persoon.ResearchCategory3);
      return EvalValue;
    case TagCode(u"_PERMCHCK"): return flag(PersoonFlag::PublishPermitted);
    case TagCode(u"_PERMNOTE"):
    case TagCode(u"_PERMNOTESECRET"):
      if (!data) return EvalValue;
      call.number = data->Persoon.GetFlag(PersoonFlag::PublishPermitted) ? 1 : 0;
      call.text = sjab_.FieldText(orvfNotitie, data->Persoon.PermissionNote, call.code == TagCode(u"_PERMNOTESECRET"));
      return EvalValue;
    case TagCode(u"_EXCLVERI"): return flag(PersoonFlag::ExcludedFromChecks);
    case TagCode(u"_EXCLPUBL"): return flag(PersoonFlag::NotPublished);
    default: return sjab_.kNotInFamily;
  }
  const bool degree = call.code != TagCode(u"_KINCODE");
  if (degree) call.kind = KindNumber;
  if (!data || !sjab_.tree_) return EvalValue;
  int a = static_cast<int>(data->Persoon.Number);
  int b = 0;
  bool hasB = false;
  // A number, a numeric text or a variable names a person; a tag name or an empty text names none.
  const auto read = [&](int& person, bool& named) {
    const Parm& parm = call.parms[0];
    named = parm.kind == Parm::Number || (parm.kind == Parm::Text && !parm.text.IsEmpty());
    int value = person;
    const UnicodeString error = sjab_.NumericOperand(call.count, parm, value);
    if (error.IsEmpty() && named) person = value;
    DropFirstOption(call.count, call.parms.data());
    return error;
  };
  UnicodeString message;
  if (call.count >= 2) {
    bool named = false;
    message = read(a, named);
    if (message.IsEmpty()) {
      message = read(b, hasB);
    } else {
      DropFirstOption(call.count, call.parms.data());
    }
  } else if (call.count == 1) {
    message = read(b, hasB);
  }
  if (!message.IsEmpty()) {
    sjab_.TemplateError(message, 2, call.in);
    return EvalValue;
  }
  // Without a second person there is no kinship to tell, and none is told of a person that the
  // privacy rules keep out of the report.
  if (!hasB || a <= 0 || b <= 0) return EvalValue;
  if (!MayBePublished(*sjab_.tree_, static_cast<uint32_t>(a)) ||
      !MayBePublished(*sjab_.tree_, static_cast<uint32_t>(b))) {
    return EvalValue;
  }
  const Relation relation(sjab_.tree_, static_cast<uint32_t>(a), static_cast<uint32_t>(b), kKinshipGenerations, true);
  if (!relation.HasKinCodes()) return EvalValue;
  if (!degree) {
    call.text = GetKinCodeText(relation, 0);
  } else {
    call.number = call.code == TagCode(u"_KINSDEGRCIVI") ? CivilDegree(relation, 0) : CanonicalDegree(relation, 0);
  }
  return EvalValue;
}
