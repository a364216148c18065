// What has the focus inside a page, looked up through the frames that hold it.
#pragma once

#include <ole2.h>

// True when the element with the focus in `document` (an IHTMLDocument2) is a link ("A"),
// following the focus into frames whose browser has a document. False when the document or its
// active element cannot be had.
bool ActiveElementIsLink(IDispatch* document);
