#include "textbox/TextClipboard.h"

#include "document/Utility.h"

#include <gtk/gtk.h>

#include <memory>

namespace vellomy
{

namespace
{

// Where an owner of the clipboard keeps the text offered: only owners made here have it.
GQuark OfferedText()
{
    return g_quark_from_static_string("vellomy-offered-text");
}

struct FreeGString
{
    void operator()(gchar* text) const { g_free(text); }
};

GtkClipboard* SystemClipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// The text this program offered, while the clipboard still holds it; null otherwise.
const std::string* OwnText()
{
    GObject* owner = gtk_clipboard_get_owner(SystemClipboard());
    return owner ? static_cast<const std::string*>(g_object_get_qdata(owner, OfferedText()))
                 : nullptr;
}

// Converted for a program that asks, in the form it asks for; GTK copies the bytes once.
void GiveText(GtkClipboard*, GtkSelectionData* data, guint, gpointer owner)
{
    const auto* text =
        static_cast<const std::string*>(g_object_get_qdata(G_OBJECT(owner), OfferedText()));
    if (text)
        gtk_selection_data_set_text(data, text->data(), static_cast<gint>(text->size()));
}

// The clipboard went to another offer: the owner, and with it the text, goes.
void ReleaseText(GtkClipboard*, gpointer owner)
{
    g_object_unref(owner);
}

void Decode(const char* bytes, size_t size, wxString& text)
{
    if (!Utility::DecodeUtf8(bytes, size, text))
        text = wxString::FromUTF8(bytes, size);
}

} // namespace

bool TextClipboard::Offer(std::string utf8)
{
    GObject* owner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    g_object_set_qdata_full(owner, OfferedText(), new std::string(std::move(utf8)),
                            [](gpointer text) { delete static_cast<std::string*>(text); });
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    const bool offered =
        gtk_clipboard_set_with_owner(SystemClipboard(), targets, static_cast<guint>(count),
                                     GiveText, ReleaseText, owner) != FALSE;
    gtk_target_table_free(targets, count);
    if (!offered)
        g_object_unref(owner);
    return offered;
}

bool TextClipboard::HoldsOwnText()
{
    return OwnText() != nullptr;
}

void TextClipboard::Read(wxString& text)
{
    text.clear();
    // The program's own text is read where it stands: no transfer through the system, no copy.
    if (const std::string* own = OwnText())
    {
        Decode(own->data(), own->size(), text);
        return;
    }
    const std::unique_ptr<gchar, FreeGString> given(gtk_clipboard_wait_for_text(SystemClipboard()));
    if (given)
        Decode(given.get(), std::char_traits<char>::length(given.get()), text);
}

} // namespace vellomy
