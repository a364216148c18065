// What stands in the button bar's place until the standard-buttons bar and the address box are
// built: the bar's background with the address edit across it in a frame. Enter in the edit opens
// the typed address as the address box will (in the active tab when that is blank, otherwise in a
// new tab after it), so the start page, a second instance's hand-over and the user can navigate.
// The search edit stays hidden; it has no behaviour yet. Replace this file whole with the real bar.
#pragma once

#include <memory>
#include "chrome/ToolBar.h"

std::unique_ptr<TToolBar> CreateInterimButtonBar();
