#include "tests/shell/FileDialogInput.h"

#include <cstring>

namespace {

constexpr int FileNameCombo = 0x47c; // cmb13
constexpr int FileNameEdit = 0x480;  // edt1
constexpr int FileTypeCombo = 0x470; // cmb1

// The edit inside the file name box: a combo box (inside a ComboBoxEx32 in Wine's dialog) or a
// plain edit in older templates.
HWND FileNameBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, FileNameCombo);
    if (!box) return GetDlgItem(dialog, FileNameEdit);
    if (HWND inner = FindWindowExA(box, nullptr, "ComboBox", nullptr)) box = inner;
    if (HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr)) return edit;
    return box;
}

// The dialog has filled its lists and waits for input: its file types are listed, and a message
// sent to it comes back, so everything it posted to itself while it filled the folder view is done.
bool ReadyForTyping(HWND dialog) {
    HWND types = GetDlgItem(dialog, FileTypeCombo);
    if (!types || SendMessageA(types, CB_GETCOUNT, 0, 0) <= 0 || !FileNameBox(dialog)) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

std::string BoxText(HWND box) {
    std::string text(size_t(SendMessageA(box, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(size_t(SendMessageA(box, WM_GETTEXT, WPARAM(text.size()), LPARAM(&text[0]))));
    return text;
}

} // namespace

HWND FindFileDialog(DWORD processId) {
    struct TSearch {
        DWORD Process;
        HWND Found;
    } search = {processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(parameter);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            char className[16] = "";
            GetClassNameA(window, className, sizeof(className));
            if (process != search.Process || strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
            search.Found = window;
            return FALSE;
        },
        LPARAM(&search));
    return search.Found;
}

void AnswerFileDialog(HWND dialog, const std::string& path, DWORD deadline) {
    while (!ReadyForTyping(dialog) && GetTickCount() < deadline)
        Sleep(20);
    if (path.empty()) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDCANCEL)));
        return;
    }
    // The dialog may still set the box itself (a selection its folder view makes late, under load):
    // the path is typed again until the box holds it, and only then confirmed.
    HWND box = FileNameBox(dialog);
    do {
        SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
        for (char c : path)
            SendMessageA(box, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
    } while (BoxText(box) != path && GetTickCount() < deadline);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDOK)));
}
