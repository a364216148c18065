// Floating-point control.
#include "shell/FloatingPoint.h"

#include <xmmintrin.h>

namespace {

// All six exceptions masked, 64-bit precision, round to nearest.
const unsigned short ProgramX87ControlWord = 0x133F;

void SetX87ControlWord(unsigned short word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word));
}

} // namespace

unsigned short TFloatingPointControl::X87ControlWord() {
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

unsigned int TFloatingPointControl::SseControlStatus() {
    return _mm_getcsr();
}

TFloatingPointControl::TFloatingPointControl() : previousX87_(X87ControlWord()), previousSse_(SseControlStatus()) {
    SetX87ControlWord(ProgramX87ControlWord);
    // On x64 the arithmetic runs on SSE; its exceptions need masking just the same.
    _mm_setcsr(previousSse_ | _MM_MASK_MASK);
}

TFloatingPointControl::~TFloatingPointControl() {
    SetX87ControlWord(previousX87_);
    _mm_setcsr(previousSse_);
}
