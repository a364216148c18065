// The main window's button bar: the standard-buttons bar with the address and search boxes
// (chrome/ButtonBar.h), acting on the process's tab list through TAddressActions, with the
// favorites menu and the add-to-favorites pop-up of the command hooks.
#pragma once

#include <memory>
#include "chrome/ToolBar.h"

class TChromeHost;

// The bar for CreateBars; `host` runs its commands and builds its menu items.
std::unique_ptr<TToolBar> CreateButtonBar(TChromeHost& host);
