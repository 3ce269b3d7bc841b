/*
 * Keeps the registered painters in maps by name and answers lookups with null when nothing
 * matches.
 */
#include "platform/render/painters.h"

namespace pf {

void Painters::addMesh(std::string name, MeshPainter painter) { meshes_.insert_or_assign(std::move(name), painter); }

// The pointer leads into the map: adding other names leaves it valid, and registering the same
// name again changes what it points to.
const MeshPainter* Painters::mesh(std::string_view name) const {
  const auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : &it->second;
}

void Painters::addPicture(std::string name, PicturePaint paint) {
  if (paint) pictures_.insert_or_assign(std::move(name), paint);
}

void Painters::addPictureFamily(PictureFamilyTest knows, PicturePaint paint) {
  // Refusing null here lets picture() call each test unchecked.
  if (knows && paint) families_.push_back({knows, paint});
}

PicturePaint Painters::picture(std::string_view name) const {
  // An exact name wins over any family that would also accept it.
  if (const auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  for (const Family& f : families_)
    if (f.knows(name)) return f.paint;
  return nullptr;
}

void Painters::setBackdrop(std::function<std::unique_ptr<BackdropPainter>()> make) { makeBackdrop_ = std::move(make); }

std::unique_ptr<BackdropPainter> Painters::makeBackdrop() const { return makeBackdrop_ ? makeBackdrop_() : nullptr; }

}  // namespace pf
