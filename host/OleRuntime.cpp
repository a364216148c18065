#include "host/OleRuntime.h"

#include <ole2.h>
#include "base/Variants.h"

TOleRuntime::TOleRuntime() : startResult_(OleInitialize(nullptr)) {}

TOleRuntime::~TOleRuntime() {
    // A failed start (the thread already in a multithreaded apartment) must not be balanced: that
    // would end someone else's initialisation.
    if (SUCCEEDED(startResult_)) OleUninitialize();
    ClearEmptyParam();
}
