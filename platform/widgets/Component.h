#pragma once
// The component tree every window is made of.
//
// A component has an owner, which frees it, and owns the components created with it as owner, in
// creation order: a form owns its controls whatever their parent, and also its menu items,
// actions, timers and dialogs. The owner list is separate from the parent of a control (where it
// is shown), so walks over "the components a form owns" reach everything, visual or not.
//
// Code written against the tree finds components by name and by kind. ClassName() answers the
// exact class of the object ("TEdit", "TFrmPersoon"): a class derived from TEdit answers its own
// name, so a walk that looks for "TEdit" passes it by.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The name of the object's most-derived class, without namespaces.
  UnicodeString ClassName() const;
  // ClassName() compared with `name` without regard to case.
  bool ClassNameIs(const UnicodeString& name) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  // The new component joins the end of the owner's list; a null owner leaves it to the caller.
  explicit TComponent(TComponent* owner);
  // Frees the owned components, last first, and leaves the owner's list. Free components through
  // Free() (or their owner), so that BeforeDestruction() runs while the whole object still exists.
  ~TComponent() override;

  // BeforeDestruction(), then delete.
  void Free();

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // The owned component at `index` (0-based, creation order); ERangeError outside the list.
  TComponent* Components(int index) const;
  // This component's index in its owner's list; -1 without an owner.
  int ComponentIndex() const;
  // Moves `component` from its owner (if any) to the end of this one's list.
  void InsertComponent(TComponent* component);
  // Takes `component` out of this one's list; it then has no owner.
  void RemoveComponent(TComponent* component);
  // The owned component of that name (case ignored), or null. Only this level is searched.
  TComponent* FindComponent(const UnicodeString& name) const;

  const UnicodeString& Name() const { return name_; }
  // Throws when another component of the same owner has that name (case ignored).
  void SetName(const UnicodeString& name);

  int Tag = 0;
  int HelpContext = 0;

  // True when the component sits inside a parent that shows it (a control in a container).
  virtual bool HasParent() const { return false; }

  // The published text properties, read and written by name without knowing the kind:
  // "Caption", "Hint", "Text", "Filter" (case ignored). False when this kind has no such property.
  virtual bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const;
  virtual bool SetTextProperty(const UnicodeString& property, const UnicodeString& value);

 protected:
  // Runs once, just before the object is destroyed through Free() or by its owner.
  virtual void BeforeDestruction() {}
  // Called when the name changed.
  virtual void NameChanged() {}
  // Frees the owned components now, last first.
  void DestroyComponents();

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  UnicodeString name_;
};

// Frees a component that has no owner when the pointer goes.
struct TComponentDeleter {
  void operator()(TComponent* component) const {
    if (component) component->Free();
  }
};
template <class T>
using TOwnedPtr = std::unique_ptr<T, TComponentDeleter>;

// Shared by the components: property names compare without case.
bool SameProperty(const UnicodeString& property, const char* name);
