#include "favorites/ExportBookmarkHtml.h"

#include "favorites/FavoriteElements.h"
#include "favorites/FavoritesStore.h"
#include "feed/HtmlSanitizer.h"
#include "base/FileReplace.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"

#include <new>
#include <vector>

namespace {

const wchar_t FileHeader[] = L"<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
                             L"<!-- This is an automatically generated file.\r\n"
                             L"It will be read and overwritten.\r\n"
                             L"Do Not Edit! -->\r\n"
                             L"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
                             L"<TITLE>Bookmarks</TITLE>\r\n"
                             L"<H1>Bookmarks</H1>\r\n";

// Captions and addresses are text inside markup: a caption such as "a <b> & c" or an address with
// a double quote must come back as it was, not as markup or a cut-off attribute.
constexpr unsigned long long MarkupSpecials = CharacterSet(L"&<>\"");

void AppendEscaped(std::wstring& out, const std::wstring& text) {
    AppendWithReferences(out, text, MarkupSpecials);
}

// One folder being written: its next item, its indent, and its link lines, which follow its
// subfolders.
struct FolderInProgress {
    ComPtr<IXMLDOMNode> Next;
    std::wstring Indent;
    std::wstring Links;
};

// Walks the store with a stack of its own rather than by recursion, so a store nested however deep
// cannot exhaust the thread's stack.
std::wstring BookmarkFileText(IXMLDOMElement* root) {
    std::wstring out = FileHeader;
    out += L"<DL><p>\r\n";
    std::vector<FolderInProgress> folders;
    folders.push_back({FirstChild(root), L"", L""});
    while (!folders.empty()) {
        FolderInProgress& folder = folders.back();
        if (!folder.Next) {
            out += folder.Links;
            out += folder.Indent + L"</DL><p>\r\n";
            folders.pop_back();
            continue;
        }
        ComPtr<IXMLDOMNode> item = std::move(folder.Next);
        folder.Next = NextSibling(item.Get());
        const std::wstring kind = NodeName(item.Get());
        const std::wstring indent = folder.Indent + L"    ";
        if (kind == L"folder") {
            out += indent + L"<DT><H3 FOLDED ADD_DATE=\"\">";
            AppendEscaped(out, FavoriteCaption(item.Get()));
            out += L"</H3>\r\n" + indent + L"<DL><p>\r\n";
            folders.push_back({FirstChild(item.Get()), indent, L""}); // folder is not used after this
        } else if (kind == L"link") {
            std::wstring& links = folder.Links;
            links += indent + L"<DT><A HREF=\"";
            AppendEscaped(links, ElementAttribute(item.Get(), L"url"));
            links += L"\" ADD_DATE=\"\" LAST_VISIT=\"\" LAST_MODIFIED=\"\">";
            AppendEscaped(links, FavoriteCaption(item.Get()));
            links += L"</A>\r\n";
        }
    }
    return out;
}

} // namespace

bool ExportBookmarkHtml(const std::wstring& path) try {
    ComPtr<IXMLDOMElement> root = FavoritesRoot();
    if (!root) return false;
    // A failed write must not leave a cut-short export over the user's earlier one.
    return ReplaceFileWith(path, WideToUtf8(BookmarkFileText(root.Get())));
} catch (const TOleError&) {
    return false;
} catch (const std::bad_alloc&) {
    return false;
}
