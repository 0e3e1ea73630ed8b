#pragma once
// The X server behind Qt's xcb platform (platform use only): the connection
// Qt keeps to it, and atoms by name.
#include <xcb/xcb.h>

// Qt's connection to the X server; null off X.
xcb_connection_t* XConnection();

// The atom of that name, asked of the server once per connection;
// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t XAtom(xcb_connection_t* connection, const char* name);
