#pragma once
// The enabled, visible and checked states of the main window's commands, as rules over the state
// of the tree and the current person. Pure: the window gathers the inputs, asks for the states and
// applies them by name.
#include <optional>
#include <vector>

struct InterfaceInputs {
  bool tree = false;       // a tree is open
  bool loaded = false;     // it finished opening
  bool persons = false;    // it holds at least one person
  bool readOnly = false;
  bool damaged = false;    // opened read-only for its damage: its repair stays reachable
  bool checking = false;   // the opening's format checks still run: read-only until they end
  bool diag = false;       // test diagnostics
  bool monitor = false;    // the matching monitor is offered
  bool online = false;     // online matching is not switched off
  bool reference = false;  // the tree has a reference person
  bool modified = false;   // unsaved changes
  bool bookmarkTabs = false;  // at least one bookmark tab exists
  bool person = false;     // a current person exists
  bool onlineResult = false;  // the current person has an online search result
};

struct PersonInputs {
  bool readOnly = false;
  bool reference = false;
  bool excludedFromCheck = false;  // _EXCLVERI checked
  bool hasBookmarkTab = false;
  bool bookmarkLocked = false;        // the person's bookmark is locked
  bool activeBookmarkLocked = false;  // the bookmark of the active tab is locked
  bool hasFacts = false;
  bool factTabShown = false;
  bool personTabShown = false;
  int materialCount = 0;
  int materialIndex = -1;
  bool hasParents = false;
  bool hasPartners = false;
  bool hasChildren = false;
  bool childless = false;       // _CHILLESS
  bool noRelation = false;      // _RELALESS
  int fatherMenuItems = 0;      // PupGotoVader
  int motherMenuItems = 0;      // PupGotoMoeder
  int familyMenuItems = 0;      // PupGotoGezin
  int familyMenu2Items = 0;     // PupGotoGezin2
  int sex = 2;                  // 0 female, 1 male
  bool historyBack = false;
  bool historyForward = false;
  int viewPosition = -1;        // the person's position in the list's view
  int viewCount = 0;
  bool inquiry[3] = {false, false, false};  // _INQUVAR1.._INQUVAR3 checked
  bool ownColour = false;       // _PERSCOLO checked
};

struct ControlState {
  const char* name;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  std::optional<bool> checked;
};

// The states UpdateInterface sets: table A without persons, table B with them. The person rules
// come on top of B (PersonMenuStates) when there is a current person.
std::vector<ControlState> InterfaceStates(const InterfaceInputs& in);
std::vector<ControlState> PersonMenuStates(const PersonInputs& in);
