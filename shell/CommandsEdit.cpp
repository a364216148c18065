/*
 * Routes an edit command either to the address edit as a window message or to the active tab's
 * document as a named execCommand; the keyboard focus decides which. The name is looked up first,
 * so a number outside the edit range ends before either target is touched.
 */
#include "shell/CommandsEdit.h"

#include <mshtml.h>
#include "base/ComPtr.h"
#include "base/OleCheck.h"
#include "base/Variants.h"
#include "shell/CommandsDocument.h"
#include "base/CommandNumbers.h"
#include "shell/EditCommands.h"
#include "tabs/TabList.h"

namespace {

struct TEditMessage {
    UINT Message;
    LPARAM LParam;
};

// An edit control has no redo: 202 sends nothing there.
TEditMessage EditMessageFor(WORD command) {
    switch (command) {
    case Command::Undo:
        return {WM_UNDO, 0};
    case Command::Cut:
        return {WM_CUT, 0};
    case Command::Copy:
        return {WM_COPY, 0};
    case Command::Paste:
        return {WM_PASTE, 0};
    case Command::SelectAll:
        // Start 0 (the fixed wParam) with end -1 selects the whole text.
        return {EM_SETSEL, -1};
    case Command::Delete:
        return {WM_CLEAR, 0};
    default:
        return {WM_NULL, 0};
    }
}

} // namespace

void RunEditCommand(WORD command) {
    const wchar_t* name = EditCommandName(command);
    if (!name) return;
    HWND edit = TabList().Chrome().AddressEdit();
    if (edit && GetFocus() == edit) {
        const TEditMessage message = EditMessageFor(command);
        if (message.Message != WM_NULL) SendMessageW(edit, message.Message, 0, message.LParam);
        // Returns even when nothing was sent, so redo in the address edit does not fall through to
        // the page.
        return;
    }
    ComPtr<IHTMLDocument2> document = TabList().CurrentDocument();
    if (!document) return;
    TBstr commandName(name);
    TVariant value;
    VarSetInt(value.Get(), 0);
    VARIANT_BOOL done = VARIANT_FALSE;
    // Whether the page carried the command out is its own affair.
    document->execCommand(commandName.Get(), VARIANT_FALSE, value.Get(), &done);
}
