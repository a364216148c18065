// Numeric identifiers shared by the resource scripts and the code.
#pragma once

// Product strings (string table, resources/strings.rc).
#define IDS_PRODUCT_NAME 65498 // the display name: main window class and title, message box captions
#define IDS_PRODUCT_SITE 65499 // the product web site's base address, ending in "/"
