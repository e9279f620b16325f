#pragma once
// The working of an open tree's format checks (Stamboom::CheckFormats and the checks that an opening
// leaves behind its window): what they take from the tree, taken on the opening's thread, the
// checks over it on any thread, and the thread that runs them behind the window with the outcome it
// applies. Only the tree uses it.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "recordfiles/FormatChecks.h"

class Stamboom;

class TreeFormatChecks {
 public:
  // What the checks take from the tree before they run (defined with the checks).
  struct Plan;

  explicit TreeFormatChecks(Stamboom& tree) : tree_(tree) {}

  // The checks in two steps: what they read of the tree, and the checks over it.
  std::unique_ptr<Plan> MakePlan();
  static std::vector<formatcheck::Finding> Run(Plan& plan);
  static void LogFindings(const std::vector<formatcheck::Finding>& found);
  // The persons from which an opening leaves its checks behind the window.
  static uint32_t BehindFrom();
  // The checks behind the window: started by the opening, applied when they end, stopped by a close.
  void Start();
  void Apply(const std::vector<formatcheck::Finding>& found, const std::exception_ptr& failure);
  void Stop();

 private:
  Stamboom& tree_;
};
