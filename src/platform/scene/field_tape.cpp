/*
 * Copies fields by running the same listing twice: a recorder writes the original's values to a
 * flat tape, then a player reads them back into the copy. Values carry no names on the tape, so
 * only their order and type tie them to a field. Both visits must therefore list the same fields
 * in the same order.
 */
#include "platform/scene/field_tape.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace pf {
namespace {

// Ids and list sizes get their own types because both may be the same unsigned integer, and the
// variant must tell its alternatives apart.
struct RefId {
  InstanceId id;
};
struct Count {
  std::size_t n;
};
using Value = std::variant<bool, int, float, std::string, Vec3, Color, RefId, Count>;

class Recorder final : public FieldVisitor {
 public:
  std::vector<Value> tape;
  void value(const char*, bool& v) override { tape.emplace_back(v); }
  void value(const char*, int& v) override { tape.emplace_back(v); }
  void value(const char*, float& v) override { tape.emplace_back(v); }
  void value(const char*, std::string& v) override { tape.emplace_back(v); }
  void value(const char*, Vec3& v) override { tape.emplace_back(v); }
  void value(const char*, Color& v) override { tape.emplace_back(v); }
  void enumeration(const char*, int& v, std::span<const std::string_view>) override { tape.emplace_back(v); }
  void reference(const char*, InstanceId& id, ComponentPicker) override { tape.emplace_back(RefId{id}); }
  // The size goes before the elements: a list of 5 and 7 is taped as Count 2, 5, 7.
  bool beginList(const char*, std::size_t& count) override {
    tape.emplace_back(Count{count});
    return true;
  }
  void endList() override {}
  // Records leave no mark on the tape; their fields simply follow in line.
  bool beginRecord(const char*) override { return true; }
  void endRecord() override {}
};

class Player final : public FieldVisitor {
 public:
  Player(const std::vector<Value>& tape, const std::unordered_map<InstanceId, InstanceId>& remap)
      : tape_(tape), remap_(remap) {}
  void value(const char*, bool& v) override { take(v); }
  void value(const char*, int& v) override { take(v); }
  void value(const char*, float& v) override { take(v); }
  void value(const char*, std::string& v) override { take(v); }
  void value(const char*, Vec3& v) override { take(v); }
  void value(const char*, Color& v) override { take(v); }
  void enumeration(const char*, int& v, std::span<const std::string_view>) override { take(v); }
  void reference(const char*, InstanceId& id, ComponentPicker) override {
    RefId r{id};
    take(r);
    id = r.id;
    // A target outside the map keeps its id, so the copy shares that reference with the original.
    if (auto it = remap_.find(id); it != remap_.end()) id = it->second;
  }
  bool beginList(const char*, std::size_t& count) override {
    Count c{count};
    take(c);
    // The caller resizes its list to this count before visiting the elements, so the copy asks for
    // as many values as were taped.
    count = c.n;
    return true;
  }
  void endList() override {}
  bool beginRecord(const char*) override { return true; }
  void endRecord() override {}

 private:
  template <class T>
  void take(T& out) {
    // Both sides list the same fields in the same order, so the types line up.
    if (at_ < tape_.size())
      if (auto* v = std::get_if<T>(&tape_[at_])) out = *v;
    // The position moves on even when nothing was taken, so one mismatched type leaves that field
    // as it was without shifting those after it.
    ++at_;
  }
  const std::vector<Value>& tape_;
  const std::unordered_map<InstanceId, InstanceId>& remap_;
  std::size_t at_ = 0;
};

}  // namespace

// The recording must be complete before the replay starts, and the player only refers to the tape
// and the map, so both have to outlive it.
void copyFields(Component& from, Component& to, const std::unordered_map<InstanceId, InstanceId>& remap) {
  Recorder rec;
  from.fields(rec);
  Player play(rec.tape, remap);
  to.fields(play);
}

}  // namespace pf
