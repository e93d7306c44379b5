#pragma once
// The print dialog GTK shows, which the toolkit does not expose. Header only: it needs GTK's
// print headers, which only the programs that drive the print dialog build with.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

namespace vellomy::test
{

/// The print dialog on the screen, if any.
inline GtkWidget* ShownPrintDialog()
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            shown = GTK_WIDGET(item->data);
    g_list_free(windows);
    return shown;
}

} // namespace vellomy::test
