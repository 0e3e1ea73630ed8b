/*
 * Gives Qt's X11 connection, or null when the program is not on X11, and interns atoms through a
 * cache. The cache holds one connection's atoms at a time.
 */
#include "platform/gui/detail/XServer.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

xcb_connection_t* XConnection()
{
    // qGuiApp is null until the application object exists.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t XAtom(xcb_connection_t* connection, const char* name)
{
    // Asked from the interface thread only, as Qt's own windows are.
    static xcb_connection_t* askedOf = nullptr;
    static std::map<std::string, xcb_atom_t> atoms;
    // A different connection empties the cache, because atoms belong to one connection.
    if (askedOf != connection) {
        atoms.clear();
        askedOf = connection;
    }
    if (const auto known = atoms.find(name); known != atoms.end()) return known->second;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    // A failed lookup is not cached, so the next call asks the server again.
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    atoms.emplace(name, atom);
    return atom;
}
