// A tree view of another process, as an end-to-end test reads it: messages that carry a structure
// get it in a buffer inside that process (the system passes a tree message's pointer on as it is).
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <string>

class TRemoteTree {
public:
    explicit TRemoteTree(HWND tree);
    ~TRemoteTree();
    TRemoteTree(const TRemoteTree&) = delete;
    TRemoteTree& operator=(const TRemoteTree&) = delete;

    HWND Window() const { return tree_; }
    HTREEITEM Child(HTREEITEM parent = TVI_ROOT) const;
    HTREEITEM Next(HTREEITEM item) const;
    HTREEITEM Selected() const;
    std::wstring Text(HTREEITEM item) const;
    // The item's row in the tree's client coordinates.
    RECT Row(HTREEITEM item) const;
    // The item whose captions lead to it from the top ("新闻/我的收藏"); nullptr when there is none.
    // Only items the tree holds are found: folders are not opened on the way.
    HTREEITEM Find(const std::wstring& path) const;
    // Every item the tree holds, a folder's items in brackets: "A,B[C,D],E".
    std::wstring Shape(HTREEITEM parent = TVI_ROOT) const;

private:
    HWND tree_;
    HANDLE process_ = nullptr;
    void* buffer_ = nullptr;
};
