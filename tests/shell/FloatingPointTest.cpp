// The floating-point state the program runs in, and the state it leaves behind.
#include <gtest/gtest.h>
#include <cmath>
#include <xmmintrin.h>
#include "shell/FloatingPoint.h"

namespace {

TEST(FloatingPoint, ExceptionsAreMaskedWhileTheProgramRunsAndRestoredAfter) {
    const unsigned short x87Before = TFloatingPointControl::X87ControlWord();
    // Unmask SSE division by zero first, as a control loaded into the process might.
    const unsigned int sseOriginal = _mm_getcsr();
    _mm_setcsr(sseOriginal & ~_MM_MASK_DIV_ZERO);
    const unsigned int sseBefore = _mm_getcsr();
    {
        TFloatingPointControl control;
        // Bit 6 of the x87 control word is reserved and may read back as 1 whatever was loaded.
        EXPECT_EQ(TFloatingPointControl::X87ControlWord() & ~0x0040, 0x133F);
        EXPECT_EQ(TFloatingPointControl::SseControlStatus() & _MM_MASK_MASK, static_cast<unsigned>(_MM_MASK_MASK));
        volatile double zero = 0.0;
        EXPECT_TRUE(std::isinf(1.0 / zero));
    }
    EXPECT_EQ(TFloatingPointControl::X87ControlWord(), x87Before);
    EXPECT_EQ(_mm_getcsr() & ~_MM_EXCEPT_MASK, sseBefore & ~_MM_EXCEPT_MASK);
    _mm_setcsr(sseOriginal);
}

} // namespace
