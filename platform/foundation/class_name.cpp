/*
 * Gives each class name one lasting objc_class, created on first lookup and kept in a table that
 * is never destroyed. Class pointers therefore stay valid and can be compared directly.
 */
#include "foundation/class_name.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct objc_class {
  std::string name;
};

namespace {

// Interned classes live for the whole process.
std::unordered_map<std::string_view, std::unique_ptr<objc_class>>& ClassTable() {
  static auto* table = new std::unordered_map<std::string_view, std::unique_ptr<objc_class>>();
  return *table;
}

}  // namespace

Class objc_getClass(const char* name) {
  auto& table = ClassTable();
  if (auto it = table.find(name); it != table.end()) return it->second.get();
  auto cls = std::make_unique<objc_class>(objc_class{name});
  // The key views the string inside the heap object, which stays put when the unique_ptr moves
  // into the table.
  std::string_view key = cls->name;
  Class result = cls.get();
  table.emplace(key, std::move(cls));
  return result;
}

const char* class_getName(Class cls) { return cls ? cls->name.c_str() : "nil"; }

NSString* NSStringFromClass(Class cls) {
  return cls ? NSString::stringWithUTF8String(cls->name.c_str()) : nullptr;
}

Class NSObject::classForCoder() const { return objc_getClass(className()); }
