// Edit command names.
#include "shell/EditCommands.h"

namespace {

// Indexed by the command number less 201, so the order must follow the numbers: 202 gives index 1,
// "REDO".
const wchar_t* const EditCommandNames[] = {L"UNDO", L"REDO", L"CUT", L"COPY", L"PASTE", L"SELECTALL", L"DELETE"};
// Catches a missing name, but not two swapped ones.
static_assert(sizeof(EditCommandNames) / sizeof(EditCommandNames[0]) == LastEditCommand - FirstEditCommand + 1,
              "one name per edit command");

} // namespace

const wchar_t* EditCommandName(WORD command) {
    if (command < FirstEditCommand || command > LastEditCommand) return nullptr;
    return EditCommandNames[command - FirstEditCommand];
}
