// The private memory of the test process, for the tests that check huge inputs give their memory
// back.
#pragma once

#include <cstddef>

size_t PrivateBytesNow();
