/*
 * Turns a node command into an index into the shared node table, fetches its element through
 * CommandHooks and picks the action from the element's name.
 */
#include "shell/CommandsNodes.h"

#include <mshtml.h>
#include "base/OleCheck.h"
#include "shell/Commands.h"
#include "shell/CommandsDocument.h"
#include "base/CommandNumbers.h"
#include "tabs/Explorer.h"
#include "tabs/TabList.h"
#include "base/Variants.h"

namespace {

void RunScript(WORD command, IXMLDOMElement* element) {
    // Recorded before the document is looked up, so the entry becomes the last script even when
    // the tab has no page to run it in.
    LastScriptCommand = command;
    ComPtr<IHTMLDocument2> document = TabList().CurrentDocument();
    if (!document) return;
    std::wstring text;
    ElementText(element, text);
    ComPtr<IHTMLWindow2> window;
    OleCheck(document->get_parentWindow(window.Put()));
    if (!window) return;
    TBstr code(text);
    // No language name: the page's default script language runs it.
    TBstr language;
    TVariant result;
    OleCheck(window->execScript(code.Get(), language.Get(), result.Put()));
}

void OpenFeed(IXMLDOMElement* element) {
    TTabList& tabs = TabList();
    // The feed goes to whichever tab is current after this call, so the opening has to come first.
    tabs.OpenInTab(true, true, L"");
    if (TExplorer* tab = tabs.CurrentTab()) tab->OpenFeed(ElementAttribute(element, L"url"));
}

} // namespace

bool IsNodeCommand(WORD command) {
    if (command < Command::FirstNode || !CommandHooks.NodeCount) return false;
    // The lower bound was checked above, so the difference cannot be negative: with a count of 3,
    // 20000 to 20002 pass and 20003 does not.
    return command - Command::FirstNode < CommandHooks.NodeCount();
}

void ExecuteNodeCommand(WORD command) {
    if (!IsNodeCommand(command) || !CommandHooks.NodeAt) return;
    ComPtr<IXMLDOMElement> element = CommandHooks.NodeAt(command - Command::FirstNode);
    if (!element) return;
    const std::wstring name = NodeName(element.Get());
    if (name == L"java") {
        RunScript(command, element.Get());
    } else if (name == L"feed") {
        OpenFeed(element.Get());
    } else if (name == L"link") {
        TabList().OpenInTab(true, true, ElementAttribute(element.Get(), L"url"));
    }
}
