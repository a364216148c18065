#include "tests/DisplayPointer.h"

#include "tests/TestSupport.h"

#include <string>
#include <vector>

namespace {

// Drive Z: is the Unix root; Wine starts a Unix program given by its path.
const char XdotoolPath[] = "Z:\\usr\\bin\\xdotool";

} // namespace

bool MoveDisplayPointer(POINT screen, bool click) {
    std::string command = std::string(XdotoolPath) + " mousemove " + std::to_string(screen.x) + " " +
                          std::to_string(screen.y) + (click ? " click 1" : "");
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    // A Unix program started by Wine comes with no process handle to wait on: the pointer's place
    // tells when it has run (GetCursorPos asks the X server when Wine saw no recent input).
    if (info.hProcess) CloseHandle(info.hProcess);
    if (info.hThread) CloseHandle(info.hThread);
    return WaitUntil(
        [&] {
            POINT now = {};
            return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
        },
        10000);
}
