// OLE for the user-interface thread: started before the first browser container exists, ended
// when the program leaves. Keep one TOleRuntime alive for the life of the program's main function.
#pragma once

#include <windows.h>

class TOleRuntime {
public:
    // OleInitialize on the calling thread.
    TOleRuntime();
    // OleUninitialize when the start succeeded, and the shared empty argument VARIANT is cleared.
    ~TOleRuntime();
    TOleRuntime(const TOleRuntime&) = delete;
    TOleRuntime& operator=(const TOleRuntime&) = delete;

    // The result of OleInitialize: S_OK, S_FALSE (already started on this thread) or a failure.
    HRESULT StartResult() const { return startResult_; }

private:
    HRESULT startResult_;
};
