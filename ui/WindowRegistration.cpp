/*
 * Passes window-list calls on to the one registry installed last, kept in a function-local static.
 */
#include "ui/WindowRegistration.h"

#include <utility>

namespace WindowRegistration {
namespace {

Registry& Installed() {
  static Registry registry;
  return registry;
}

}  // namespace

void Install(Registry registry) { Installed() = std::move(registry); }

void Register(TForm* form, int kind) {
  // Calling an empty std::function throws, so an operation left empty is skipped, here and below.
  if (Installed().Register) Installed().Register(form, kind);
}

void Unregister(TForm* form) {
  if (Installed().Unregister) Installed().Unregister(form);
}

void SelectWindow(TForm* form) {
  if (Installed().SelectWindow) Installed().SelectWindow(form);
}

void ShowAndActivate() {
  if (Installed().ShowAndActivate) Installed().ShowAndActivate();
}

}  // namespace WindowRegistration
