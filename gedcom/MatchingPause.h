#pragma once
// Online matching waits while an import or an export works on a tree. Both runs let the message
// loop turn between lines, records or persons, and the matching scheduler would otherwise queue and
// send requests about a tree that is half written. The pause uses the state the pause command uses
// (2); a state of "not in use" (3) or a pause already on is left alone.
class MatchingPause {
 public:
  MatchingPause();
  // Resumes only when this pause switched matching off and nothing switched it since.
  ~MatchingPause();
  // Whether any pause is alive: answers that arrive meanwhile are not processed, so that nothing is
  // written into a tree while it is being saved or exported.
  static bool AnyActive();

  MatchingPause(const MatchingPause&) = delete;
  MatchingPause& operator=(const MatchingPause&) = delete;

 private:
  bool paused_ = false;
};
