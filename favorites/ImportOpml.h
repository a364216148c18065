// The import of an OPML file (a feed reader's subscription list) into a new folder of the store.
#pragma once

#include <string>

// Loads the file as XML and converts the outlines under its top-level "opml" element's "body" into
// a folder named after the file (ImportFolderCaption), added at the end of the store's root:
// an outline with child nodes becomes a folder of its converted children, one without becomes a
// feed addressed with its "xmlUrl", whatever its "type"; the caption is the "title", or the "text"
// when there is no "title". Other nodes (comments, elements of other names) are skipped, and so
// are outlines nested deeper than MaxImportedFolderDepth.
//
// False, with nothing imported and nothing written, when no store is loaded, the file does not
// parse, has no "opml" or "body", or a document call fails on the way; the user is not told.
bool ImportOpml(const std::wstring& path);
