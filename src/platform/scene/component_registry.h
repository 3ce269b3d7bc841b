#pragma once
// The component registry: how a scene file names a component type, how to make one, and the
// methods that can be called by name (delayed calls, button clicks, animation events).
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"

namespace pf {

/// A method callable by name. `argument` is the text a scene gives it (a button's argument, ""
/// for a delayed call); a method that takes a value reads it from that text and returns false,
/// calling nothing, when the text is not such a value.
using NamedMethod = std::function<bool(Component&, std::string_view argument)>;

namespace detail {
inline bool parseArgument(std::string_view text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}
inline bool parseArgument(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
inline bool parseArgument(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
inline bool parseArgument(std::string_view text, std::string& out) { return out = std::string(text), true; }
}  // namespace detail

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  /// Methods callable by name.
  std::map<std::string, NamedMethod, std::less<>> methods;

  const NamedMethod* findMethod(std::string_view method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
  }
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
  /// Registers `fn` under `name` for calls by name.
  ComponentTypeBuilder& method(std::string name, void (T::*fn)()) {
    type_.methods[std::move(name)] = [fn](Component& c, std::string_view) {
      (static_cast<T&>(c).*fn)();
      return true;
    };
    return *this;
  }
  /// A method of one argument (bool, int, float or text), read from the caller's argument text
  /// ("true"/"false" or "1"/"0", decimal numbers, any text).
  template <class A>
  ComponentTypeBuilder& method(std::string name, void (T::*fn)(A)) {
    type_.methods[std::move(name)] = [fn](Component& c, std::string_view text) {
      std::remove_cvref_t<A> value{};
      if (!detail::parseArgument(text, value)) return false;
      (static_cast<T&>(c).*fn)(value);
      return true;
    };
    return *this;
  }

 private:
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  /// Registers T under `name` (the name scene files use). Registering a name twice replaces it.
  template <class T>
  ComponentTypeBuilder<T> add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    ComponentType& ref = *type;
    byCppType_[std::type_index(typeid(T))] = &ref;
    byName_[std::move(name)] = std::move(type);
    return ComponentTypeBuilder<T>(ref);
  }

  const ComponentType* find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const ComponentType* find(const std::type_info& cppType) const {
    auto it = byCppType_.find(std::type_index(cppType));
    return it == byCppType_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byCppType_;
};

}  // namespace pf
