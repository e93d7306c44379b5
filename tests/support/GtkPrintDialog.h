#pragma once
// The print dialog GTK shows, which the toolkit does not expose, and the printer a test chooses
// there. Header only: it needs GTK's print headers, which only the programs that drive the print
// dialog build with.
#include <wx/string.h>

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

/// Chooses printing to the PDF file `pdf` in `dialog`, and with `pages` above 0 only the first
/// `pages` pages.
inline void ChoosePrintToPdf(GtkPrintUnixDialog* dialog, const wxString& pdf, int pages = 0)
{
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gchar* uri = g_filename_to_uri(pdf.utf8_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    if (pages > 0)
    {
        gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
        GtkPageRange range = {0, pages - 1};
        gtk_print_settings_set_page_ranges(settings, &range, 1);
    }
    gtk_print_unix_dialog_set_settings(dialog, settings);
    g_object_unref(settings);
}

} // namespace vellomy::test
