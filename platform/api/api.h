// CAROMBLE_API marks what a shared build of the libraries exports. Those
// are built with hidden visibility, so a routine, class or variable of a
// public header that lacks the mark is not part of the library's interface
// and cannot be linked from outside it. In a static build the mark costs
// nothing.
#pragma once

#define CAROMBLE_API __attribute__((visibility("default")))
