// The feeds a page announces: its LINK elements whose type is "application/rss+xml", in document
// order, with their titles and addresses.
#pragma once

#include "chrome/AddFavoriteDialog.h"

#include <mshtml.h>
#include <vector>

// Empty for no document or a document that does not answer.
std::vector<TPageLink> PageFeedLinks(IHTMLDocument2* document);
