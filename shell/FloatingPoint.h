// The floating-point state the program runs with: every floating-point exception masked, so a
// page's script or a control that divides by zero gets an infinity instead of ending the process.
#pragma once

// Sets the x87 control word to 0x133F and masks every SSE exception for the life of the object;
// the previous state comes back on destruction.
class TFloatingPointControl {
public:
    TFloatingPointControl();
    ~TFloatingPointControl();
    TFloatingPointControl(const TFloatingPointControl&) = delete;
    TFloatingPointControl& operator=(const TFloatingPointControl&) = delete;

    static unsigned short X87ControlWord();
    static unsigned int SseControlStatus();

private:
    unsigned short previousX87_;
    unsigned int previousSse_;
};
