#pragma once
// The component registry: how a scene file names a component type, how to make one, and the
// methods that can be called by name (delayed calls, button clicks, animation events).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"

namespace pf {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  /// Methods callable by name; each takes no argument.
  std::map<std::string, std::function<void(Component&)>, std::less<>> methods;

  const std::function<void(Component&)>* findMethod(std::string_view method) const {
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
    type_.methods[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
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
