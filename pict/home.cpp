/*
 * Changes directory for the whole process, so later relative paths follow.
 */
#include "foundation/resources_folder.h"
#include "pict/pictures.h"

void Home() { EnterResourcesFolder(CFBundleGetMainBundle()); }
