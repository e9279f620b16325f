#pragma once
// Speed buttons: flat buttons that never take the focus.
//
// Buttons of the same parent with the same GroupIndex (> 0) form a group in which at most one is
// Down; with AllowAllUp a click on the down button releases it, without it one always stays down.
// Down set in code raises nothing; a click raises OnClick.
#include "platform/widgets/Controls.h"

class QToolButton;

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  bool Down() const { return down_; }
  void SetDown(bool down);
  // Shared by the whole group.
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allowAllUp);
  TPicture& Glyph() { return glyph_; }

  // As a click of the user.
  void Click() override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  bool ClicksOnMouseUp() const override { return false; }

 private:
  template <class F>
  void ForGroup(const F& f) const;
  void ShowDown();

  QToolButton* button_;
  UnicodeString caption_;
  TPicture glyph_;
  bool flat_ = false;
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
};
