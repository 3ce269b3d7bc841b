#pragma once
// What a painter works out once and keeps between frames (an outline cut into convex parts, say),
// one of each kind per frame drawer, so that two renderers never share a cache. A painter asks for
// its cache by type; the frame drawer makes it on first use and tells every cache when a frame is
// over.
#include <map>
#include <memory>
#include <typeindex>

namespace pf {

class PainterCache {
 public:
  virtual ~PainterCache() = default;
  /// Called once at the end of every frame the drawer draws (to forget what was not drawn).
  virtual void endFrame() {}
};

class PainterCaches {
 public:
  /// The cache of type `T` (a PainterCache with a default constructor), made on first use.
  template <class T>
  T& get() {
    std::unique_ptr<PainterCache>& slot = caches_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  void endFrame() {
    for (auto& [type, cache] : caches_) cache->endFrame();
  }

 private:
  std::map<std::type_index, std::unique_ptr<PainterCache>> caches_;
};

}  // namespace pf
