#include "shell/CommandsFileDialogs.h"

#include <commdlg.h>
#include <cstring>

namespace {

constexpr size_t FilterCapacity = 256;
constexpr size_t PathCapacity = 261;

// Zero-filled beyond the text, so the list the dialog reads always ends in two NULs.
char filterBuffer[FilterCapacity];
DWORD openFilterIndex = 0;
DWORD saveFilterIndex = 0;

const char* PrepareFilter() {
    for (char* c = filterBuffer; *c; ++c)
        if (*c == '|') *c = '\0';
    return filterBuffer[0] ? filterBuffer : nullptr;
}

OPENFILENAMEA DialogFor(HWND owner, char* path, DWORD flags, DWORD filterIndex) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = PrepareFilter();
    dialog.nFilterIndex = filterIndex;
    dialog.lpstrFile = path;
    dialog.nMaxFile = PathCapacity;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_READONLY | flags;
    return dialog;
}

// The folder part of a path may hold dots ("C:\my.files\list"); only the file name says whether
// an extension was typed.
bool FileNameHasExtension(const std::string& path) {
    const size_t nameStart = path.find_last_of("\\/");
    return path.find('.', nameStart == std::string::npos ? 0 : nameStart + 1) != std::string::npos;
}

} // namespace

void SetFileDialogFilter(const char* filter) {
    std::memset(filterBuffer, 0, sizeof(filterBuffer));
    std::strncpy(filterBuffer, filter, FilterCapacity - 2);
}

std::string ChooseFileToOpen(HWND owner) {
    char path[PathCapacity] = "";
    OPENFILENAMEA dialog = DialogFor(owner, path, 0, openFilterIndex);
    if (!GetOpenFileNameA(&dialog)) return {};
    openFilterIndex = dialog.nFilterIndex;
    return path;
}

std::string ChooseFileToSave(HWND owner, const std::string& proposedName) {
    const size_t dot = proposedName.rfind('.');
    const std::string stem = proposedName.substr(0, dot);
    // The dialog wants the default extension without its dot.
    const std::string extension = dot == std::string::npos ? std::string() : proposedName.substr(dot + 1);
    char path[PathCapacity] = "";
    std::strncpy(path, stem.c_str(), PathCapacity - 1);
    OPENFILENAMEA dialog = DialogFor(owner, path, OFN_OVERWRITEPROMPT, saveFilterIndex);
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    if (!GetSaveFileNameA(&dialog)) return {};
    saveFilterIndex = dialog.nFilterIndex;
    std::string chosen = path;
    if (!extension.empty() && !FileNameHasExtension(chosen)) chosen += "." + extension;
    return chosen;
}
