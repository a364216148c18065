/*
 * Loads the script file into a static XML document and fills the menu from its second top-level
 * node; a failure at any step gives a null root, which skips the filling.
 */
#include "shell/Scripts.h"

#include "base/TextConvert.h"
#include "base/XmlDocument.h"
#include "chrome/FavoritesMenu.h"
#include "chrome/MenuItem.h"
#include "favorites/StoreFile.h"

namespace {

// The separator under the repeat item, above the scripts.
constexpr UINT SeparatorPosition = 1;

// A load that fails after creation still leaves its document here until ReleaseScripts.
ComPtr<IXMLDOMDocument> ScriptsDocument;

ComPtr<IXMLDOMElement> ScriptsRoot(const std::string& programDir) {
    ScriptsDocument = CreateXmlDocument();
    if (!ScriptsDocument) return nullptr;
    std::string bytes;
    if (ReadStoreFile(AnsiToWide(programDir + "script.xml"), bytes) != StoreFileRead::Read) return nullptr;
    if (LoadXmlBytes(ScriptsDocument.Get(), bytes) != S_OK) return nullptr;
    const std::vector<ComPtr<IXMLDOMNode>> top = TopLevelNodes(ScriptsDocument.Get());
    // A file with a root but no XML declaration has one top-level node, so it counts as unusable.
    if (top.size() < 2) return nullptr;
    return top[1].As<IXMLDOMElement>();
}

} // namespace

void LoadScripts(HMENU menu, const std::string& programDir) {
    if (!menu) return;
    ComPtr<IXMLDOMElement> root = ScriptsRoot(programDir);
    if (root) FillFavoritesMenu(menu, root.Get());
    SeparatorBeforeList(menu, SeparatorPosition);
}

void ReleaseScripts() {
    ScriptsDocument = nullptr;
}
