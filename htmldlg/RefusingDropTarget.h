// A drop target that takes nothing: what an HTML dialog gives its page in place of the engine's
// own, so that nothing dropped on the dialog can load another page into it.
#pragma once

#include <oleidl.h>
#include "base/ComPtr.h"

ComPtr<IDropTarget> CreateRefusingDropTarget();
