/*
 * Keeps the ownership tree: an owner's components_ and the owner_ of its members change together,
 * in InsertComponent, RemoveComponent and DestroyComponents. A constructor joins its owner's list
 * before the derived parts exist, and a destructor frees its own components before it leaves that
 * list. FindComponent relies on InsertComponent and SetName, which keep the non-empty names within
 * one owner distinct. Class names come from the run-time type and are cached for the life of the
 * program.
 */
#include "platform/widgets/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Forms.h"

namespace {

// The demangled name without namespaces or template arguments: "TEdit" for ::TEdit, "TFoo" for
// (anonymous namespace)::TFoo.
UnicodeString PlainClassName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Template arguments go first because they may hold a scope of their own: ns::TList<a::B> is cut
  // to ns::TList and then to TList, whereas the last "::" of the full text lies inside the
  // brackets.
  const size_t templateStart = name.find('<');
  if (templateStart != std::string::npos) name.resize(templateStart);
  const size_t scope = name.rfind("::");
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return UnicodeString::FromUtf8(name);
}

// Every window is made by name, and one that can be opened again while the first is still open
// takes a free name beside it ("frmControle_1") instead of failing. Other components of one owner
// keep their names unique: code finds them by name.
bool TakesFreeName(const TComponent& component) { return dynamic_cast<const TForm*>(&component) != nullptr; }

}  // namespace

UnicodeString TObject::ClassName() const {
  static std::mutex mutex;
  static auto* names = new std::unordered_map<std::type_index, UnicodeString>;
  const std::type_index type(typeid(*this));
  // The lock covers the lookup, the insertion and the copy made for the caller, since an insertion
  // by another thread may change the map.
  std::lock_guard lock(mutex);
  auto it = names->find(type);
  if (it == names->end()) it = names->emplace(type, PlainClassName(typeid(*this).name())).first;
  return it->second;
}

bool TObject::ClassNameIs(const UnicodeString& name) const { return ClassName().EqualsIC(name); }

bool SameProperty(const UnicodeString& property, const char* name) { return property.EqualsIC(name); }

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Free() {
  BeforeDestruction();
  delete this;
}

void TComponent::DestroyComponents() {
  // The list is read afresh each round, because freeing one component may free others, which then
  // take themselves off it. With owner_ cleared, the destructor does not call RemoveComponent
  // here.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    last->owner_ = nullptr;
    last->Free();
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw ERangeError("Component index out of range (" + IntToStr(index) + ")");
  }
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  const auto& list = owner_->components_;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  // Checked before the component leaves its old owner, so this throw changes neither list. A form
  // gets no free name here; only SetName gives one.
  if (!component->name_.IsEmpty() && FindComponent(component->name_)) {
    throw Exception("A component named " + component->name_ + " already exists");
  }
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  std::erase(components_, component);
  component->owner_ = nullptr;
}

TComponent* TComponent::FindComponent(const UnicodeString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (TComponent* c : components_) {
    if (c->name_.EqualsIC(name)) return c;
  }
  return nullptr;
}

void TComponent::SetName(const UnicodeString& name) {
  if (name == name_) return;
  UnicodeString given = name;
  if (owner_ && !name.IsEmpty()) {
    // The component itself does not count, so a name may change in case only, such as edit1 to
    // Edit1.
    const auto taken = [this](const UnicodeString& candidate) {
      TComponent* other = owner_->FindComponent(candidate);
      return other && other != this;
    };
    if (taken(name)) {
      if (!TakesFreeName(*this)) throw Exception("A component named " + name + " already exists");
      // Each candidate is stored in given as it is tested, so the loop ends holding the free one:
      // with frmControle and frmControle_1 taken, it is frmControle_2.
      for (int n = 1; taken(given = name + u"_" + IntToStr(n)); ++n) {
      }
    }
  }
  name_ = given;
  NameChanged();
}

bool TComponent::GetTextProperty(const UnicodeString&, UnicodeString&) const { return false; }

bool TComponent::SetTextProperty(const UnicodeString&, const UnicodeString&) { return false; }
