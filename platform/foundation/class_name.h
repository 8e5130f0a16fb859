// Classes by name. Our objects are plain C++ classes; the platform's view of
// a class is only its name, which each class reports through className().
// Interning the name gives a Class that compares by pointer.
#pragma once

#include "foundation/object.h"
#include "foundation/string.h"

// The class named `name`; the same name always gives the same Class.
Class objc_getClass(const char* name);
const char* class_getName(Class cls);
// The class's name as an autoreleased string; null for a null class.
NSString* NSStringFromClass(Class cls);
