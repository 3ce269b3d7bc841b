#pragma once
// Editor fields: each component lists its fields once, in declaration order, and the same list
// serves loading a scene file, copying an object from a template and writing a scene back.
//
//   void GameManager::fields(pf::FieldVisitor& v) {
//     pf::field(v, "totalcount", totalcount);
//     pf::field(v, "dupcolider", dupcolider);   // a Ref<Object>: "@name" in the file
//   }
//
// Supported: bool, int, float, std::string, Vec3, Color, enums with an enumNames() table,
// Ref<Object>, Ref<Component type>, std::vector of any of these, and plain records that have
// their own `void fields(FieldVisitor&)`.
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/ref.h"

namespace pf {

class Object;
class Component;

/// Finds the component of a wanted type on an object (for component references).
using ComponentPicker = Component* (*)(Object&);

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // `name` is null for the elements of a list.
  virtual void value(const char* name, bool& v) = 0;
  virtual void value(const char* name, int& v) = 0;
  virtual void value(const char* name, float& v) = 0;
  virtual void value(const char* name, std::string& v) = 0;
  virtual void value(const char* name, Vec3& v) = 0;
  virtual void value(const char* name, Color& v) = 0;
  /// An enumeration stored as its integer; `names[i]` is the name of value i.
  virtual void enumeration(const char* name, int& v, std::span<const std::string_view> names) = 0;
  /// A reference held as an instance id. `picker` is null for an object reference; for a
  /// component reference it finds the wanted component on the referenced object.
  virtual void reference(const char* name, InstanceId& id, ComponentPicker picker) = 0;
  /// A list: `count` holds the current size on entry and the size to use on return. Returns
  /// false when the visitor has nothing to say about this list (it is then left alone).
  virtual bool beginList(const char* name, std::size_t& count) = 0;
  virtual void endList() = 0;
  /// A nested record. Returns false to skip it.
  virtual bool beginRecord(const char* name) = 0;
  virtual void endRecord() = 0;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class R>
concept FieldRecord = requires(R& r, FieldVisitor& v) { r.fields(v); };

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
void field(FieldVisitor& v, const char* name, T& x);

namespace detail {
template <class C>
Component* pickComponent(Object& o);
}

template <class T>
void field(FieldVisitor& v, const char* name, T& x) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
    v.value(name, x);
  } else if constexpr (NamedEnum<T>) {
    int i = static_cast<int>(x);
    v.enumeration(name, i, enumNames(x));
    x = static_cast<T>(i);
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    InstanceId id = x.id();
    if constexpr (std::is_same_v<Target, Object>) {
      v.reference(name, id, nullptr);
    } else {
      v.reference(name, id, &detail::pickComponent<Target>);
    }
    x = T::fromId(id);
  } else if constexpr (detail::IsVector<T>::value) {
    std::size_t n = x.size();
    if (!v.beginList(name, n)) return;
    x.resize(n);
    for (auto& element : x) field(v, nullptr, element);
    v.endList();
  } else if constexpr (FieldRecord<T>) {
    if (!v.beginRecord(name)) return;
    x.fields(v);
    v.endRecord();
  } else {
    static_assert(sizeof(T) == 0, "this type cannot be an editor field");
  }
}

}  // namespace pf
