// Releasing a collection releases what it holds, and that may be
// collections in turn. Done by recursion, a property list nested a few
// hundred thousand deep overflows the stack; so arrays and dictionaries give
// what they hold to one work list instead, released in a loop.
#pragma once

#include <vector>

#include "foundation/object.h"
#include "foundation/ref.h"

// Gives back each of `objects` (nulls are skipped), first to last. An array
// or dictionary that one of these frees moves its own contents to the list
// first, so nesting of any depth is released in constant stack.
void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects);
