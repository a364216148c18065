#include "favorites/FavoritesStore.h"

#include "favorites/StoreFile.h"
#include "base/OleCheck.h"
#include "base/TextConvert.h"
#include "base/Variants.h"

namespace {

struct Store {
    ComPtr<IXMLDOMDocument> Document;
    std::wstring Path;
    bool Modified = false;
    // Off while a file that could not be read or kept aside still stands at the path.
    bool Writable = false;
    std::function<void(IXMLDOMElement*)> NewStoreFiller;
    std::function<void()> LoadedHandler;
};

Store& TheStore() {
    static Store store;
    return store;
}

ComPtr<IXMLDOMNode> TopLevelNode(IXMLDOMDocument* document, long position) {
    ComPtr<IXMLDOMNodeList> nodes;
    ComPtr<IXMLDOMNode> node;
    if (document && SUCCEEDED(document->get_childNodes(nodes.Put())) && nodes) nodes->get_item(position, node.Put());
    return node;
}

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    return node && SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

// Makes a parsed document a store: its root where the store keeps it. A "favorites" element
// elsewhere at the top level (a file written by hand or by another program: no declaration, a
// comment or a doctype first) is moved into place by dropping the other top-level nodes and
// putting the declaration first. False when the document holds no usable root at all.
bool SettleRoot(IXMLDOMDocument* document) try {
    if (IsElement(TopLevelNode(document, 1).Get())) return true;
    ComPtr<IXMLDOMElement> root;
    if (FAILED(document->get_documentElement(root.Put())) || !root) return false;
    if (NodeName(root.Get()) != L"favorites") return false;
    // The root is the only element at the top level. (Node pointers cannot tell it apart: Wine's
    // MSXML hands out a new object for a node each time one is asked for.)
    for (const ComPtr<IXMLDOMNode>& node : TopLevelNodes(document)) {
        if (IsElement(node.Get())) continue;
        ComPtr<IXMLDOMNode> removed;
        OleCheck(document->removeChild(node.Get(), removed.Put()));
    }
    ComPtr<IXMLDOMNode> rootNode = root.As<IXMLDOMNode>();
    TVariant before;
    VarSetInterface(before.Get(), rootNode.Get());
    ComPtr<IXMLDOMNode> inserted;
    OleCheck(document->insertBefore(CreateXmlDeclaration(document).Get(), before.Get(), inserted.Put()));
    return true;
} catch (const TOleError&) {
    return false; // the document is then treated like one that did not parse
}

void CreateNewStore(Store& store) {
    ComPtr<IXMLDOMNode> appended;
    OleCheck(store.Document->appendChild(CreateXmlDeclaration(store.Document.Get()).Get(), appended.Put()));
    ComPtr<IXMLDOMElement> root = CreateElement(store.Document.Get(), L"favorites");
    OleCheck(store.Document->appendChild(root.Get(), appended.Put()));
    if (!store.NewStoreFiller) return;
    try {
        store.NewStoreFiller(root.Get());
    } catch (const TOleError&) {
        // An import that fails half-way keeps what it added; the new store is written all the same.
    }
}

} // namespace

void SetNewStoreFiller(std::function<void(IXMLDOMElement* root)> filler) {
    TheStore().NewStoreFiller = std::move(filler);
}
void SetFavoritesLoadedHandler(std::function<void()> handler) {
    TheStore().LoadedHandler = std::move(handler);
}

void LoadFavorites(const std::string& programDir) {
    Store& store = TheStore();
    ReleaseFavorites();
    store.Path = AnsiToWide(programDir) + L"bookmark.xml";
    RemoveStaleStoreTemporaries(store.Path);
    store.Document = CreateXmlDocument();
    if (store.Document) {
        std::string bytes;
        StoreFileRead read = ReadStoreFile(store.Path, bytes);
        bool usable = read == StoreFileRead::Read && LoadXmlBytes(store.Document.Get(), bytes) == S_OK &&
                      SettleRoot(store.Document.Get());
        // A file with anything in it that gives no store is the user's data all the same: it is
        // kept under another name before anything is written at its own.
        bool somethingToKeep = read == StoreFileRead::Unreadable || (read == StoreFileRead::Read && !bytes.empty());
        bytes = std::string(); // the parsed document is all that is needed from here on
        if (usable) {
            store.Writable = true;
        } else {
            store.Writable = !somethingToKeep || KeepUnusableFile(store.Path);
            store.Document = CreateXmlDocument();
            if (store.Document) {
                CreateNewStore(store);
                SaveFavorites();
            }
        }
    }
    if (store.LoadedHandler) store.LoadedHandler();
}

bool SaveFavorites() {
    Store& store = TheStore();
    if (!store.Document || !store.Writable) return false;
    const bool saved = SaveDocumentReplacing(store.Document.Get(), store.Path);
    // A change the file could not take (another program holding it) stays pending for the next
    // save, the one at exit at last, whichever caller saved.
    if (!saved) store.Modified = true;
    return saved;
}

void SaveFavoritesIfModified() {
    Store& store = TheStore();
    if (!store.Modified) return;
    store.Modified = false;
    SaveFavorites();
}

void ReleaseFavorites() {
    Store& store = TheStore();
    store.Document = nullptr;
    store.Path.clear();
    store.Modified = false;
    store.Writable = false;
}

IXMLDOMDocument* FavoritesDocument() {
    return TheStore().Document.Get();
}

ComPtr<IXMLDOMElement> FavoritesRoot() {
    return TopLevelNode(TheStore().Document.Get(), 1).As<IXMLDOMElement>();
}

const std::wstring& FavoritesPath() {
    return TheStore().Path;
}

bool FavoritesModified() {
    return TheStore().Modified;
}
void SetFavoritesModified(bool modified) {
    TheStore().Modified = modified;
}
