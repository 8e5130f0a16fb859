#include "foundation/collection_release.h"

#include <iterator>

#include "foundation/array.h"
#include "foundation/dictionary.h"

void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects) {
  // The list is worked from its back, so it holds what is still to go in
  // reverse order.
  std::vector<Ref<NSObject>> work(std::make_move_iterator(objects.rbegin()),
                                  std::make_move_iterator(objects.rend()));
  std::vector<Ref<NSObject>> inner;
  while (!work.empty()) {
    Ref<NSObject> object = std::move(work.back());
    work.pop_back();
    if (!object) continue;
    // Only the last reference frees the object; other holders keep it and
    // its contents as they are.
    if (object->retainCount() == 1) {
      inner.clear();
      if (auto* array = dynamic_cast<NSArray*>(object.get())) {
        array->move_contents(inner);
      } else if (auto* dict = dynamic_cast<NSDictionary*>(object.get())) {
        dict->move_contents(inner);
      }
      work.insert(work.end(), std::make_move_iterator(inner.rbegin()),
                  std::make_move_iterator(inner.rend()));
    }
  }
}
