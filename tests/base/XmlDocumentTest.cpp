// The XML document factory and the element text rule, on MSXML as the platform provides it.
#include "base/XmlDocument.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

// EXPECT is used because ASSERT returns without a value and cannot stand in a function that
// returns one. A failure is therefore recorded but not stopped here, and callers have to test the
// pointer before using it.
ComPtr<IXMLDOMDocument> Parse(const std::string& xml) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    EXPECT_TRUE(document);
    if (document) {
        EXPECT_EQ(S_OK, LoadXmlBytes(document.Get(), xml)) << xml;
    }
    return document;
}

// Converted to IXMLDOMNode because the helpers under test work on nodes. Each call asks the
// document anew, so the result is an object the caller alone has to release.
ComPtr<IXMLDOMNode> RootElement(IXMLDOMDocument* document) {
    ComPtr<IXMLDOMElement> root;
    EXPECT_EQ(S_OK, document->get_documentElement(root.Put()));
    return root.As<IXMLDOMNode>();
}

// The compiler takes __uuidof from the interface declarations, while the IID_ constants are
// separate definitions. If a pair differed, a query written one way would ask for another
// interface than one written the other way.
TEST(XmlDocument, InterfaceIdentifiersMatchThePlatformLibrary) {
    EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMNode), IID_IXMLDOMNode));
    EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMDocument), IID_IXMLDOMDocument));
    EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMNodeList), IID_IXMLDOMNodeList));
    EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMElement), IID_IXMLDOMElement));
    EXPECT_TRUE(IsEqualIID(__uuidof(IXMLDOMProcessingInstruction), IID_IXMLDOMProcessingInstruction));
}

TEST(XmlDocument, TheFactoryGivesASynchronousDocumentThatFetchesNothingFromOutside) {
    ComPtr<IXMLDOMDocument> document = CreateXmlDocument();
    ASSERT_TRUE(document);
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter that succeeds without
    // writing anything is noticed. It is set again before each call for the same reason.
    VARIANT_BOOL flag = 7;
    EXPECT_EQ(S_OK, document->get_async(&flag));
    EXPECT_EQ(VARIANT_FALSE, flag);
    flag = 7;
    EXPECT_EQ(S_OK, document->get_resolveExternals(&flag));
    EXPECT_EQ(VARIANT_FALSE, flag);
    flag = 7;
    EXPECT_EQ(S_OK, document->get_validateOnParse(&flag));
    EXPECT_EQ(VARIANT_FALSE, flag);
}

// The rows spell one document whose attribute holds U+65B0: e6 96 b0 in UTF-8, d0 c2 in GBK and b0
// 65 in little-endian UTF-16. Equal results show that the encoding was recognized each time.
TEST(XmlDocument, LoadsBytesInTheEncodingTheyDeclare) {
    struct Case {
        const char* label;
        // A std::string because the UTF-16 row contains zero bytes, which would end a C string.
        // Its explicit length of 22 is 2 bytes of mark and 10 characters of 2 bytes each.
        std::string bytes;
    } cases[] = {
        {"UTF-8 without declaration", "<r a=\"\xe6\x96\xb0\"/>"},
        {"UTF-8 byte-order mark", "\xef\xbb\xbf<r a=\"\xe6\x96\xb0\"/>"},
        {"GBK declaration", "<?xml version=\"1.0\" encoding=\"GBK\"?><r a=\"\xd0\xc2\"/>"},
        {"UTF-16 byte-order mark", std::string("\xff\xfe<\0r\0 \0a\0=\0\"\0\xb0\x65\"\0/\0>\0", 22)},
    };
    for (const Case& row : cases) {
        ComPtr<IXMLDOMDocument> document = Parse(row.bytes);
        // Parse has already reported the failure, so the remaining rows still get their turn.
        if (!document) continue;
        EXPECT_EQ(L"\x65b0", ElementAttribute(RootElement(document.Get()).Get(), L"a")) << row.label;
    }
}

TEST(XmlDocument, BytesThatAreNotWellFormedLeaveTheDocumentEmpty) {
    // Starts with real content, since a failed load into an already empty document would prove
    // nothing.
    ComPtr<IXMLDOMDocument> document = Parse("<r/>");
    ASSERT_TRUE(document);
    // S_FALSE counts as success for SUCCEEDED(), so a caller that needs the content has to compare
    // with S_OK.
    EXPECT_EQ(S_FALSE, LoadXmlBytes(document.Get(), "<r><unclosed></r>"));
    EXPECT_FALSE(FirstChild(document.Get())) << "the earlier content is gone";
    EXPECT_EQ(E_POINTER, LoadXmlBytes(nullptr, "<r/>"));
}

// Only the first child counts. In "head<child/>tail" that is "head"; in "<child>inner</child>tail"
// it is an element, which has no value of its own, so the result is empty although text follows.
TEST(XmlDocument, ElementTextIsTheValueOfTheFirstChildUntrimmed) {
    struct Case {
        const char* label;
        const char* xml;
        const wchar_t* expected;
    } cases[] = {
        {"text", "<e>  some text </e>", L"  some text "},
        {"CDATA", "<e><![CDATA[<b>x</b>]]></e>", L"<b>x</b>"},
        {"references decoded", "<e>&lt;&amp;&#x4e2d;</e>", L"<&\x4e2d"},
        {"no children", "<e/>", L""},
        {"an element first", "<e><child>inner</child>tail</e>", L""},
        {"only the first child", "<e>head<child/>tail</e>", L"head"},
    };
    for (const Case& row : cases) {
        ComPtr<IXMLDOMDocument> document = Parse(row.xml);
        if (!document) continue;
        // The rows that expect empty text pass only if the function really overwrites this.
        std::wstring text = L"poison";
        EXPECT_EQ(S_OK, ElementText(RootElement(document.Get()).Get(), text)) << row.label;
        EXPECT_EQ(row.expected, text) << row.label;
    }
}

TEST(XmlDocument, ElementTextOfANodeThatIsNotAnElementLeavesTheOutputUnchanged) {
    ComPtr<IXMLDOMDocument> document = Parse("<e>text</e>");
    ASSERT_TRUE(document);
    // The first child of the element is its text node, a valid node of the wrong kind.
    ComPtr<IXMLDOMNode> textNode = FirstChild(RootElement(document.Get()).Get());
    std::wstring text = L"poison";
    // S_FALSE with the output untouched marks a wrong kind of node. An element without children is
    // different: it gives S_OK and empty text.
    EXPECT_EQ(S_FALSE, ElementText(textNode.Get(), text));
    EXPECT_EQ(L"poison", text);
    EXPECT_EQ(E_POINTER, ElementText(nullptr, text));

    ComPtr<IXMLDOMDocument> childless = Parse("<e/>");
    ASSERT_TRUE(childless);
    ComPtr<IXMLDOMNode> element = RootElement(childless.Get());
    EXPECT_EQ(S_OK, ElementText(element.Get(), text));
    EXPECT_FALSE(FirstChild(element.Get())) << "reading the text adds no node to the document";
}

// The element names below the node in order, a folder's own in brackets: "a,f[x],b".
std::wstring Shape(IXMLDOMNode* node) {
    std::wstring shape;
    for (ComPtr<IXMLDOMNode> child = FirstChild(node); child; child = NextSibling(child.Get())) {
        if (!shape.empty()) shape += L",";
        shape += NodeName(child.Get());
        if (FirstChild(child.Get())) shape += L"[" + Shape(child.Get()) + L"]";
    }
    return shape;
}

// Gives the first match, or null when the name is absent. The moves below pass the result on
// unchecked, and a null reference means "last" to MoveNode, so a misspelt name would test a
// different move.
ComPtr<IXMLDOMNode> ChildNamed(IXMLDOMNode* parent, const wchar_t* name) {
    for (ComPtr<IXMLDOMNode> child = FirstChild(parent); child; child = NextSibling(child.Get()))
        if (NodeName(child.Get()) == name) return child;
    return nullptr;
}

// The node objects moved are kept from before the moves, each first appended through a parent
// object released at once, as a program that keeps node objects and reaches parents anew does.
// Under Wine moving such an object with insertBefore alone calls the released parent object; the
// suite runs with the heap's free checking on, which makes that call fault every time.
TEST(MoveNode, PutsAKeptNodeBeforeItsReferenceOrLastHoweverItWasInsertedBefore) {
    struct Case {
        const char* label;
        // Receives the root and the kept node. Parents and references are looked up inside each
        // move, so their objects live only for that call.
        std::function<void(IXMLDOMNode* root, IXMLDOMNode* kept)> move;
        const wchar_t* shape;
    } cases[] = {
        {"into a folder, last",
         [](IXMLDOMNode* root, IXMLDOMNode* kept) { MoveNode(ChildNamed(root, L"f").Get(), kept, nullptr); },
         L"a,b,f[k]"},
        {"before a sibling",
         [](IXMLDOMNode* root, IXMLDOMNode* kept) { MoveNode(root, kept, ChildNamed(root, L"a").Get()); },
         L"k,a,b,f"},
        {"before itself: it stays",
         [](IXMLDOMNode* root, IXMLDOMNode* kept) { MoveNode(root, kept, kept); }, L"a,b,f,k"},
        {"before itself amid its siblings: it stays there, not last",
         [](IXMLDOMNode* root, IXMLDOMNode* kept) {
             // Two moves: the first turns "a,b,f,k" into "a,k,b,f", and the second must leave it
             // so. Simply taking the node out and appending it would give "a,b,f,k" again.
             MoveNode(root, kept, ChildNamed(root, L"b").Get());
             MoveNode(root, kept, kept);
         },
         L"a,k,b,f"},
        {"into a folder, then back before the folder",
         [](IXMLDOMNode* root, IXMLDOMNode* kept) {
             // The node changes parent twice: "a,b,f[k]" first, then out again to "a,b,k,f".
             MoveNode(ChildNamed(root, L"f").Get(), kept, nullptr);
             MoveNode(root, kept, ChildNamed(root, L"f").Get());
         },
         L"a,b,k,f"},
    };
    for (const Case& row : cases) {
        // A fresh document for each row, so no row depends on the moves of the one before. With k
        // appended it reads "a,b,f,k".
        ComPtr<IXMLDOMDocument> document = Parse("<r><a/><b/><f/></r>");
        ASSERT_TRUE(document);
        ComPtr<IXMLDOMElement> kept = CreateElement(document.Get(), L"k");
        ComPtr<IXMLDOMNode> appended;
        ASSERT_EQ(S_OK, RootElement(document.Get())->appendChild(kept.Get(), appended.Put()));
        // Lets go of the reference appendChild returned, which leaves kept as the test's only hold
        // on the node.
        appended = nullptr;
        row.move(RootElement(document.Get()).Get(), kept.Get());
        EXPECT_EQ(row.shape, Shape(RootElement(document.Get()).Get())) << row.label;
    }

    ComPtr<IXMLDOMDocument> document = Parse("<r><f/></r>");
    ASSERT_TRUE(document);
    // Created by the document but not inserted, so it has no parent to be taken out of before the
    // move.
    ComPtr<IXMLDOMElement> loose = CreateElement(document.Get(), L"k");
    MoveNode(ChildNamed(RootElement(document.Get()).Get(), L"f").Get(), loose.Get(), nullptr);
    EXPECT_EQ(L"f[k]", Shape(RootElement(document.Get()).Get())) << "a node never attached";
}

} // namespace
