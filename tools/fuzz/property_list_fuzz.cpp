// A libFuzzer target over the property-list reader: the input is the XML
// text. A well-formed list gives its root object, anything else one error
// that says where; GLib never warns, and nothing leaks either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/property_list.h"
#include "foundation/ref.h"
#include "glib_warnings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeGLibWarningsFatal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Ref<NSObject> root = adopt(
      PropertyListCreateFromXML(std::string(reinterpret_cast<const char*>(data), size), &error));
  if (!root && error.empty()) std::abort();
  return 0;
}
