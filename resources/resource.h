// Numeric identifiers shared by the resource scripts and the code.
#pragma once

// Product strings (string table, resources/strings.rc).
#define IDS_PRODUCT_NAME 65498 // the display name: main window class and title, message box captions
#define IDS_PRODUCT_SITE 65499 // the product web site's base address, ending in "/"

// skin: the pop-up notice strip's menu (resources/menus.rc) and its two items.
#define IDR_NOTICE_MENU 101
#define IDM_ALLOW_POPUPS_NOW 10001
#define IDM_ALLOW_POPUPS_ALWAYS 10002
