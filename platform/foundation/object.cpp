#include "foundation/object.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

struct objc_selector {
  std::string name;
};

namespace {

// Interned selectors live for the whole process.
std::unordered_map<std::string_view, std::unique_ptr<objc_selector>>& SelectorTable() {
  static auto* table = new std::unordered_map<std::string_view, std::unique_ptr<objc_selector>>();
  return *table;
}

struct PoolFrame {
  NSAutoreleasePool* pool;
  std::vector<NSObject*> objects;
};

// Never destroyed: the objects of a pool still in force when the process
// ends stay the pool's, as they would be without the exit, instead of being
// cut loose by the stack's destructor (which leak checkers then report).
std::vector<PoolFrame>& PoolStack() {
  static auto* stack = new std::vector<PoolFrame>();
  return *stack;
}

}  // namespace

SEL sel_registerName(const char* name) {
  auto& table = SelectorTable();
  if (auto it = table.find(name); it != table.end()) return it->second.get();
  auto sel = std::make_unique<objc_selector>(objc_selector{name});
  std::string_view key = sel->name;
  SEL result = sel.get();
  table.emplace(key, std::move(sel));
  return result;
}

const char* sel_getName(SEL sel) { return sel ? sel->name.c_str() : "<null selector>"; }

NSObject* NSObject::retain() {
  ++refs_;
  return this;
}

void NSObject::release() {
  if (--refs_ == 0) delete this;
}

NSObject* NSObject::autorelease() {
  NSAutoreleasePool::addObject(this);
  return this;
}

bool NSObject::respondsToSelector(SEL) const { return false; }

bool NSObject::performSelector(SEL, NSObject*) { return false; }

NSAutoreleasePool::NSAutoreleasePool() { PoolStack().push_back({this, {}}); }

NSAutoreleasePool::~NSAutoreleasePool() { drain(); }

void NSAutoreleasePool::drain() {
  auto& stack = PoolStack();
  bool in_force = false;
  for (const PoolFrame& frame : stack) in_force |= frame.pool == this;
  // A pool already drained by the release of an outer one has nothing left.
  if (!in_force) return;
  // Releasing an outer pool drains the inner ones first, newest first. An
  // object released here may autorelease others; they land in the pool
  // below, as on the platform.
  while (!stack.empty()) {
    PoolFrame frame = std::move(stack.back());
    stack.pop_back();
    for (NSObject* object : frame.objects) object->release();
    if (frame.pool == this) return;
  }
}

void NSAutoreleasePool::addObject(NSObject* object) {
  auto& stack = PoolStack();
  if (stack.empty()) {
    std::fprintf(stderr, "object of class %s autoreleased with no pool in place\n",
                 object->className());
    return;
  }
  stack.back().objects.push_back(object);
}

std::size_t NSAutoreleasePool::depth() { return PoolStack().size(); }

CFTypeRef CFRetain(CFTypeRef object) {
  if (object) object->retain();
  return object;
}

void CFRelease(CFTypeRef object) {
  if (object) object->release();
}
