/*
 * Resolves the address-book service's client calls at run time instead of linking them, so the
 * program starts without the libraries. Eds builds the table once and hands the same pointer to
 * every caller.
 */
#include "platform/contacts/detail/EdsCalls.h"

#include "platform/runtime/detail/LibraryLoader.h"

#include <optional>

const EdsCalls* Eds()
{
    // Loaded once, on the first request from any thread. The GLib calls come
    // from the libraries' own dependencies.
    static const std::optional<EdsCalls> calls = []() -> std::optional<EdsCalls> {
        // The three client libraries; each call below is looked up through this loader.
        LibraryLoader loader(QStringLiteral("Address book"),
                             {"libedataserver-1.2.so.27", "libebook-contacts-1.2.so.4", "libebook-1.2.so.21"});
        // Value-initialised, so any pointer that is not found stays null.
        EdsCalls found{};
        QM_FIND(loader, found, g_object_unref);
        QM_FIND(loader, found, g_free);
        QM_FIND(loader, found, g_error_free);
        QM_FIND(loader, found, g_list_free_full);
        QM_FIND(loader, found, g_slist_free_full);
        QM_FIND(loader, found, g_cancellable_new);
        QM_FIND(loader, found, g_cancellable_cancel);
        QM_FIND(loader, found, g_main_context_new);
        QM_FIND(loader, found, g_main_context_push_thread_default);
        QM_FIND(loader, found, g_main_context_pop_thread_default);
        QM_FIND(loader, found, g_main_context_iteration);
        QM_FIND(loader, found, g_main_context_unref);
        QM_FIND(loader, found, e_source_registry_new_sync);
        QM_FIND(loader, found, e_source_registry_list_enabled);
        QM_FIND(loader, found, e_source_get_display_name);
        QM_FIND(loader, found, e_book_client_connect_sync);
        QM_FIND(loader, found, e_book_client_get_contacts_sync);
        QM_FIND(loader, found, e_contact_get);
        QM_FIND(loader, found, e_contact_get_const);
        QM_FIND(loader, found, e_contact_name_free);
        QM_FIND(loader, found, e_vcard_get_attribute);
        QM_FIND(loader, found, e_vcard_attribute_get_value);
        // One missing library or call leaves out the whole table; the result is kept, so Eds
        // answers nullptr for the rest of the run without retrying.
        return loader.Ok() ? std::optional(found) : std::nullopt;
    }();
    // Points into the static, which lives as long as the program.
    return calls ? &*calls : nullptr;
}
