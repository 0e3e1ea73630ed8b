#pragma once
// The desktop's address-book service client (its contact, source and book
// libraries with the GLib calls they need), loaded when the first address-book
// request runs rather than when the program starts: it brings some forty
// libraries, and a desktop without it still runs the program.
//
// Include this before any Qt header: GLib's headers use the word "signals",
// which Qt's headers make a keyword.
// The library's headers still declare calls on GLib types it has deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <libebook/libebook.h>
#pragma GCC diagnostic pop

struct EdsCalls {
    decltype(&::g_object_unref) g_object_unref;
    decltype(&::g_free) g_free;
    decltype(&::g_error_free) g_error_free;
    decltype(&::g_list_free_full) g_list_free_full;
    decltype(&::g_slist_free_full) g_slist_free_full;
    decltype(&::g_cancellable_new) g_cancellable_new;
    decltype(&::g_cancellable_cancel) g_cancellable_cancel;
    decltype(&::g_main_context_new) g_main_context_new;
    decltype(&::g_main_context_push_thread_default) g_main_context_push_thread_default;
    decltype(&::g_main_context_pop_thread_default) g_main_context_pop_thread_default;
    decltype(&::g_main_context_iteration) g_main_context_iteration;
    decltype(&::g_main_context_unref) g_main_context_unref;
    decltype(&::e_source_registry_new_sync) e_source_registry_new_sync;
    decltype(&::e_source_registry_list_enabled) e_source_registry_list_enabled;
    decltype(&::e_source_get_display_name) e_source_get_display_name;
    decltype(&::e_book_client_connect_sync) e_book_client_connect_sync;
    decltype(&::e_book_client_get_contacts_sync) e_book_client_get_contacts_sync;
    decltype(&::e_contact_get) e_contact_get;
    decltype(&::e_contact_get_const) e_contact_get_const;
    decltype(&::e_contact_name_free) e_contact_name_free;
    decltype(&::e_vcard_get_attribute) e_vcard_get_attribute;
    decltype(&::e_vcard_attribute_get_value) e_vcard_attribute_get_value;
};

// The calls, loaded at the first request; none when a library or one of its
// calls is missing (said once in the debug log). Safe to ask from any thread.
const EdsCalls* Eds();
