// Opening a favorites or scripts entry by its node command (20000 + index in the node table):
// a "link" opens its address, a "feed" shows its feed in a tab, a "java" entry runs its script in
// the active tab's page and becomes the last script; folders and numbers outside the table do
// nothing.
#pragma once

#include <windows.h>

void ExecuteNodeCommand(WORD command);
