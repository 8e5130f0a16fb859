// The reference count shared by the context's objects (contexts, colours,
// paths, images, providers, documents).
#pragma once

#include <cstddef>

namespace cg {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain() { ++refs_; }
  void release() {
    if (--refs_ == 0) delete this;
  }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::size_t refs_ = 1;
};

}  // namespace cg
