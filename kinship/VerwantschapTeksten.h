#pragma once
// The texts of the kinship window: the summary of a relation, the items of its code list and the
// cells of its two grids, in the overview of all codes ("totaal") and in the two ancestor lines of
// one code ("detail").
#include <cstdint>
#include <vector>

#include "kinship/Relation.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace VerwantschapTeksten {

// A percentage rounded to 4 decimals, without trailing zeros ("50", "12.5").
UnicodeString Procent(double fraction);
// The coefficient of one path: (1/2) to the power of its generations up and down.
double CodeCoefficient(const KinCodeBase& code);

// "Verwantschap (2 lijnen) consanguïniteit: 50%" (translated); empty without codes.
UnicodeString Samenvatting(const Relation& relation);
// One item per code, so that item i is code i: the code and its common ancestor's display text,
// or the code alone when the ancestor is not in the person list.
std::vector<UnicodeString> CodeItems(Stamboom& tree, const Relation& relation);

// Generations as the edit field takes them: empty or below 1 gives 1, above 63 gives 63.
int Generaties(const UnicodeString& text);

UnicodeString LeftText(Stamboom& tree, const Relation* relation, const AscentList* left, bool total, int col,
                        int row, const UnicodeString& value);
UnicodeString RightText(Stamboom& tree, const AscentList* left, const AscentList* right, bool total, int col,
                         int row, const UnicodeString& value);
// The person of a row of a grid that shows positions; 0 for none.
uint32_t RightPerson(const AscentList* left, const AscentList* right, bool total, int row);
uint32_t LinePerson(const AscentList* line, int row);

}  // namespace VerwantschapTeksten
