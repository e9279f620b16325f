#pragma once
// Program-wide: set while code fills or changes controls, so that their change and click handlers
// do nothing. Set it through the guard, which clears it again however the fill ends.
extern bool ControlsBijwerken;

class ControlsBijwerkenScope {
 public:
  ControlsBijwerkenScope() : previous_(ControlsBijwerken) { ControlsBijwerken = true; }
  ~ControlsBijwerkenScope() { ControlsBijwerken = previous_; }
  ControlsBijwerkenScope(const ControlsBijwerkenScope&) = delete;
  ControlsBijwerkenScope& operator=(const ControlsBijwerkenScope&) = delete;

 private:
  bool previous_;
};
