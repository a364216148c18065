// Where the main window connects the favorites, the scripts and the external tools to the command
// dispatcher and the menus: the node table, the menu builder, the add-to-favorites pop-up over the
// tab list, the scripts file and the registry's tools. Disconnecting drops what they hold.
#pragma once

void ConnectFavorites();
void DisconnectFavorites();
