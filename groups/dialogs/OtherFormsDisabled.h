#pragma once
// While a long walk lets the message loop turn (to repaint its progress, or for Stop), every other
// window of the program refuses input: nothing may close the tree, delete persons or start a second
// walk underneath. The windows get their input back when the scope ends, however it ends.
#include <initializer_list>
#include <vector>

class TForm;

class OtherFormsDisabled {
 public:
  // `keep`: the windows that show the walk (null entries are ignored).
  explicit OtherFormsDisabled(std::initializer_list<TForm*> keep);
  ~OtherFormsDisabled();
  OtherFormsDisabled(const OtherFormsDisabled&) = delete;
  OtherFormsDisabled& operator=(const OtherFormsDisabled&) = delete;

 private:
  std::vector<TForm*> disabled_;
};
